/// @file
/// The library's own error: a platform internal error with the library's identifiers, message
/// keys and catalog. The containers raise it on an invalid iterator or an index out of range.
#pragma once

#include "PLXInternalError.h"
#include "QORUtGeneralExport.h"

class ExportedByQORUtGeneral QORUtError : public PLXInternalError {
 public:
  /// The errors the library itself raises; each value is also the error's identifier.
  enum ValidErrors_e : unsigned int {
    InvalidRange = 0x80000000u,
    InvalidIterator = 0x80000001u,
  };

  /// Only the identifier; no message key or catalog.
  explicit QORUtError(unsigned int iId);
  QORUtError(unsigned int iId, const char* iMsgId, const char* iMsgCatalog);
  QORUtError(const char* iMsgId, const char* iMsgCatalog);
  /// Identifier iError, its message key, and the catalog "QORUtErrorsCatalog".
  QORUtError(ValidErrors_e iError);
  QORUtError(const QORUtError& iOther);
  ~QORUtError() override;
  QORUtError& operator=(const QORUtError& iOther);
  QORUtError& operator=(QORUtError&& ioOther);

  PLXMetaClass* GetMetaObject() const override;
  const char* IsA() const override;
  int IsAKindOf(const char* iClassName) const override;
  /// A new copy of this error (count 1), or null when memory is exhausted.
  PLXError* CloneSelf() const override;
  /// No descriptor table: the count is 0 and the table a zero-filled static entry.
  void GetErrorTable(int& oCount, const PLXErrDsc*& oTable) const override;

  static PLXMetaClass* MetaObject();
  static const GUID& ClassId();
  static const char* ClassName();
  /// Always null, as for every component class of the library: an error is made by its
  /// constructors (or Raise), never through the platform's factories.
  static PLXBaseUnknown* CreateItself();

  /// The message key of iError: "QORUtError_InvalidRange", "QORUtError_InvalidIterator", or
  /// "QORUtError_NoErrorMessage" for any other value.
  const char* GetMsgId(ValidErrors_e iError) const;
  using PLXError::GetMsgId;

  /// Records the source file and line; returns this error.
  QORUtError& Setup(const char* iFile, int iLine);
  QORUtError& Self() { return *this; }

  /// Raises iError from a container check: a new error is allocated, built from iError, and its
  /// Throw records iFile and iLine and throws it as PLXError*. Never returns.
  [[noreturn]] static void Raise(ValidErrors_e iError, const char* iFile, int iLine);
};
