/*
 * Gives PLXInternalError its run-time type identity: a single metaclass object, fetched on first
 * use with PLXError's as its parent, answers the name and kind questions, static or virtual, and a
 * polymorphic copy duplicates an error through its base.
 */
#include "PLXInternalError.h"

#include "PLXDictionary.h"
#include "PLXMetaClass.h"

PLXInternalError::~PLXInternalError() = default;

PLXMetaClass* PLXInternalError::MetaObject() {
  static PLXMetaClass* meta =
      fct_RetrieveMetaObject("PLXInternalError", Implementation, PLXError::MetaObject(), "PLXNull",
                             "PLXPlatform", sizeof(PLXInternalError));
  return meta;
}

const GUID& PLXInternalError::ClassId() { return MetaObject()->GetClassId(); }

const char* PLXInternalError::ClassName() { return MetaObject()->GetClassName(); }

PLXMetaClass* PLXInternalError::GetMetaObject() const { return MetaObject(); }

const char* PLXInternalError::IsA() const { return ClassName(); }

int PLXInternalError::IsAKindOf(const char* iClassName) const {
  return MetaObject()->IsAKindOf(iClassName);
}

// Failed allocation gives null rather than an exception.
PLXError* PLXInternalError::CloneSelf() const { return new (std::nothrow) PLXInternalError(*this); }
