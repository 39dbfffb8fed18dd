/// @file
/// Offered by modules that extend the search paths the application builds: they add their own
/// folders to a path list.
#pragma once

#include "PLXBaseUnknown_var.h"
#include "QORUtGeneralExport.h"
#include "QORUtInterfaceMacros.h"

class PLXListValPLXUnicodeString;
class PLXUnicodeString;

ExportedByQORUtGeneral extern const IID IID_QORIBuildPathExt;

class ExportedByQORUtGeneral QORIBuildPathExt : public PLXBaseUnknown {
  QORUT_DECLARE_INTERFACE(QORIBuildPathExt);

  /// Appends the module's folders for the path list named iPathName to ioFolders.
  virtual HRESULT GetPathExtensions(const PLXUnicodeString& iPathName,
                                    PLXListValPLXUnicodeString& ioFolders) = 0;
  /// Sets oActive to whether the module extends the path list named iPathName.
  virtual HRESULT IsExtensionActive(const PLXUnicodeString& iPathName, bool& oActive) = 0;
};

PLX_DECLARE_INTERFACE_HANDLE(ExportedByQORUtGeneral, QORIBuildPathExt);
