/// @file
/// Resolves file names against a place that holds files: a directory, a cache directory or a
/// server area. The library's file providers offer it.
#pragma once

#include "PLXBaseUnknown_var.h"
#include "QORUtGeneralExport.h"
#include "QORUtInterfaceMacros.h"

class PLXUnicodeString;

ExportedByQORUtGeneral extern const IID IID_QORIUtFileProvider;

class ExportedByQORUtGeneral QORIUtFileProvider : public PLXBaseUnknown {
  QORUT_DECLARE_INTERFACE(QORIUtFileProvider);

  /// Sets the directory that later names are resolved against.
  virtual HRESULT SetDirectoryPath(const PLXUnicodeString& iDirectoryPath) = 0;
  /// oResolvedPath receives the path of the file named iName; unchanged on failure.
  virtual HRESULT ResolvePath(const PLXUnicodeString& iName,
                              PLXUnicodeString& oResolvedPath) const = 0;
};

PLX_DECLARE_INTERFACE_HANDLE(ExportedByQORUtGeneral, QORIUtFileProvider);
