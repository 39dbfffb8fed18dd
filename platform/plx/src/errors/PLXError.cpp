/*
 * Implements the base error object: it carries a numeric id or a message id with its catalog, plus
 * the source position recorded when it is thrown. Its class information is registered on first use
 * and serves all the type queries.
 */
#include "PLXError.h"

#include "PLXDictionary.h"
#include "PLXMetaClass.h"

PLXError::PLXError() = default;

PLXError::PLXError(unsigned int iId) : _id(iId) {}

// Null texts are stored as empty ones, since a std::string must not be built from null.
PLXError::PLXError(unsigned int iId, const char* iMsgId, const char* iMsgCatalog)
    : _id(iId), _msgId(iMsgId ? iMsgId : ""), _msgCatalog(iMsgCatalog ? iMsgCatalog : "") {}

PLXError::PLXError(const char* iMsgId, const char* iMsgCatalog)
    : _msgId(iMsgId ? iMsgId : ""), _msgCatalog(iMsgCatalog ? iMsgCatalog : "") {}

PLXError::PLXError(const PLXError& iOther) = default;

PLXError& PLXError::operator=(const PLXError& iOther) = default;

PLXError::~PLXError() = default;

PLXMetaClass* PLXError::MetaObject() {
  // The base class's meta object is obtained first, as an argument, so the parent is registered
  // before this class.
  static PLXMetaClass* meta =
      fct_RetrieveMetaObject("PLXError", Implementation, PLXBaseUnknown::MetaObject(), "PLXNull",
                             "PLXPlatform", sizeof(PLXError));
  return meta;
}

const GUID& PLXError::ClassId() { return MetaObject()->GetClassId(); }

const char* PLXError::ClassName() { return MetaObject()->GetClassName(); }

PLXMetaClass* PLXError::GetMetaObject() const { return MetaObject(); }

const char* PLXError::IsA() const { return ClassName(); }

int PLXError::IsAKindOf(const char* iClassName) const {
  return MetaObject()->IsAKindOf(iClassName);
}

// The pointer itself is thrown, so handlers must catch a pointer, and the object must outlive the
// unwinding; a local one would be destroyed on the way.
void PLXError::Throw(const char* iFile, int iLine, const char* iFunction) {
  Setup(iFile, iLine);
  _functionName = iFunction ? iFunction : "";
  throw this;
}

// Null is returned when there is no memory for the object.
PLXError* PLXError::CloneSelf() const { return new (std::nothrow) PLXError(*this); }

void PLXError::GetErrorTable(int& oCount, const PLXErrDsc*& oTable) const {
  // The table pointer is never null, even though the count is 0.
  static const PLXErrDsc noDescriptors[1] = {};
  oCount = 0;
  oTable = noDescriptors;
}

void PLXError::Setup(const char* iFile, int iLine) {
  _sourceFile = iFile ? iFile : "";
  _sourceLine = iLine;
}
