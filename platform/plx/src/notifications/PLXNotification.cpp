/*
 * Adds a kind number to the component base and gives the class its own link in the meta-object
 * chain. The name and identifier queries all go through MetaObject.
 */
#include "PLXNotification.h"

#include "PLXDictionary.h"
#include "PLXMetaClass.h"

PLXNotification::PLXNotification(int iKind) : _kind(iKind) {}

PLXNotification::PLXNotification(const PLXNotification& iOther)
    : PLXBaseUnknown(iOther), _kind(iOther._kind) {}

PLXNotification& PLXNotification::operator=(const PLXNotification& iOther) {
  // The base assignment leaves the reference count and weak link of this object alone, so only the
  // kind changes.
  PLXBaseUnknown::operator=(iOther);
  _kind = iOther._kind;
  return *this;
}

PLXNotification::~PLXNotification() = default;

PLXMetaClass* PLXNotification::MetaObject() {
  // The base's meta object is obtained while the arguments are evaluated, before
  // fct_RetrieveMetaObject takes the dictionary lock.
  static PLXMetaClass* meta =
      fct_RetrieveMetaObject("PLXNotification", Implementation, PLXBaseUnknown::MetaObject(),
                             "PLXNull", "PLXPlatform", sizeof(PLXNotification));
  return meta;
}

const GUID& PLXNotification::ClassId() { return MetaObject()->GetClassId(); }

const char* PLXNotification::ClassName() { return MetaObject()->GetClassName(); }

PLXMetaClass* PLXNotification::GetMetaObject() const { return MetaObject(); }

const char* PLXNotification::IsA() const { return ClassName(); }

int PLXNotification::IsAKindOf(const char* iClassName) const {
  return MetaObject()->IsAKindOf(iClassName);
}
