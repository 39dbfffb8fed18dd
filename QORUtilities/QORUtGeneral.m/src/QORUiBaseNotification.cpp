/*
 * Supplies the runtime type information of a notification class derived from PLXNotification. The
 * class queries go through MetaObject, which creates the shared meta object on first use and
 * returns the same one afterwards.
 */
#include "QORUiBaseNotification.h"

#include "PLXDictionary.h"
#include "PLXMetaClass.h"

PLXMetaClass* QORUiBaseNotification::meta_object = nullptr;

QORUiBaseNotification::QORUiBaseNotification() : PLXNotification(0) {}

QORUiBaseNotification::~QORUiBaseNotification() = default;

PLXMetaClass* QORUiBaseNotification::MetaObject() {
  if (!meta_object) {
    // Asking for the parent's meta object here builds the parent's information first and links
    // this class below it.
    meta_object = fct_RetrieveMetaObject("QORUiBaseNotification", Implementation,
                                         PLXNotification::MetaObject(), "PLXNull", "QORUtilities",
                                         sizeof(QORUiBaseNotification));
  }
  return meta_object;
}

const GUID& QORUiBaseNotification::ClassId() { return MetaObject()->GetClassId(); }

const char* QORUiBaseNotification::ClassName() { return MetaObject()->GetClassName(); }

// No instance can be made through the meta object route; the answer is null.
PLXBaseUnknown* QORUiBaseNotification::CreateItself() { return nullptr; }

PLXMetaClass* QORUiBaseNotification::GetMetaObject() const { return MetaObject(); }

const char* QORUiBaseNotification::IsA() const { return ClassName(); }

int QORUiBaseNotification::IsAKindOf(const char* iClassName) const {
  return MetaObject()->IsAKindOf(iClassName);
}
