/*
 * Ties error codes to message keys in one catalog and passes both to PLXInternalError. Raise
 * builds such an error on the heap and throws it; the class queries all go back to the one meta
 * object that MetaObject keeps.
 */
#include "QORUtError.h"

#include <cstdlib>

#include "PLXDictionary.h"
#include "PLXMetaClass.h"

namespace {

const char* const kErrorsCatalog = "QORUtErrorsCatalog";

// A code without a case of its own gets the generic key, so the result is never null.
const char* MessageKeyOf(unsigned int iError) {
  switch (iError) {
    case QORUtError::InvalidRange:
      return "QORUtError_InvalidRange";
    case QORUtError::InvalidIterator:
      return "QORUtError_InvalidIterator";
    default:
      return "QORUtError_NoErrorMessage";
  }
}

}  // namespace

QORUtError::QORUtError(unsigned int iId) : PLXInternalError(iId) {}

QORUtError::QORUtError(unsigned int iId, const char* iMsgId, const char* iMsgCatalog)
    : PLXInternalError(iId, iMsgId, iMsgCatalog) {}

QORUtError::QORUtError(const char* iMsgId, const char* iMsgCatalog)
    : PLXInternalError(iMsgId, iMsgCatalog) {}

QORUtError::QORUtError(ValidErrors_e iError)
    : PLXInternalError(iError, MessageKeyOf(iError), kErrorsCatalog) {}

QORUtError::QORUtError(const QORUtError& iOther) = default;

QORUtError::~QORUtError() = default;

QORUtError& QORUtError::operator=(const QORUtError& iOther) = default;

// ioOther has a name and is therefore an lvalue here, so the base part is assigned from it without
// being moved from.
QORUtError& QORUtError::operator=(QORUtError&& ioOther) {
  PLXInternalError::operator=(ioOther);
  return *this;
}

PLXMetaClass* QORUtError::MetaObject() {
  // Retrieved on the first call and kept for later ones; the base's meta object is an argument, so
  // it is obtained first.
  static PLXMetaClass* meta =
      fct_RetrieveMetaObject("QORUtError", Implementation, PLXInternalError::MetaObject(),
                             "PLXNull", "QORUtilities", sizeof(QORUtError));
  return meta;
}

const GUID& QORUtError::ClassId() { return MetaObject()->GetClassId(); }

const char* QORUtError::ClassName() { return MetaObject()->GetClassName(); }

PLXBaseUnknown* QORUtError::CreateItself() { return nullptr; }

PLXMetaClass* QORUtError::GetMetaObject() const { return MetaObject(); }

const char* QORUtError::IsA() const { return ClassName(); }

int QORUtError::IsAKindOf(const char* iClassName) const {
  return MetaObject()->IsAKindOf(iClassName);
}

// Null when there is no memory for the copy.
PLXError* QORUtError::CloneSelf() const { return new (std::nothrow) QORUtError(*this); }

void QORUtError::GetErrorTable(int& oCount, const PLXErrDsc*& oTable) const {
  // C++ has no arrays of length zero, so one unused entry gives oTable a valid address while
  // oCount is 0.
  static const PLXErrDsc noDescriptors[1] = {};
  oCount = 0;
  oTable = noDescriptors;
}

const char* QORUtError::GetMsgId(ValidErrors_e iError) const { return MessageKeyOf(iError); }

void QORUtError::Raise(ValidErrors_e iError, const char* iFile, int iLine) {
  QORUtError* error = new QORUtError(iError);
  error->Throw(iFile, iLine, nullptr);
  std::abort();  // Throw never returns.
}

// Returns the derived type, so that a call chained on Setup still sees a QORUtError.
QORUtError& QORUtError::Setup(const char* iFile, int iLine) {
  PLXError::Setup(iFile, iLine);
  return *this;
}
