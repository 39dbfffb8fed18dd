/// @file
/// Offered by documents that describe themselves: the summary texts shown in the document's
/// properties. Each output is written on success only.
#pragma once

#include "PLXBaseUnknown_var.h"
#include "QORUtGeneralExport.h"
#include "QORUtInterfaceMacros.h"

class PLXUnicodeString;

ExportedByQORUtGeneral extern const IID IID_QORIUtDocumentInformation;

class ExportedByQORUtGeneral QORIUtDocumentInformation : public PLXBaseUnknown {
  QORUT_DECLARE_INTERFACE(QORIUtDocumentInformation);

  virtual HRESULT GetTitle(PLXUnicodeString& oTitle) const = 0;
  virtual HRESULT GetAuthor(PLXUnicodeString& oAuthor) const = 0;
  virtual HRESULT GetCompany(PLXUnicodeString& oCompany) const = 0;
  virtual HRESULT GetComments(PLXUnicodeString& oComments) const = 0;
  virtual HRESULT GetCreationDate(PLXUnicodeString& oDate) const = 0;
  virtual HRESULT GetModificationDate(PLXUnicodeString& oDate) const = 0;
  virtual HRESULT GetRevision(PLXUnicodeString& oRevision) const = 0;
  virtual HRESULT GetFileName(PLXUnicodeString& oFileName) const = 0;
  virtual HRESULT GetDocumentType(PLXUnicodeString& oType) const = 0;
  /// Sets oModified to whether the document changed since it was last saved.
  virtual HRESULT IsModified(bool& oModified) const = 0;
};

PLX_DECLARE_INTERFACE_HANDLE(ExportedByQORUtGeneral, QORIUtDocumentInformation);
