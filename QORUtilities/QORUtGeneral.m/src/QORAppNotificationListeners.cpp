/*
 * Keeps a list of notification handlers and calls them in list order. Objects are added and
 * removed by the handler face that HandlerOf obtains, so both operations compare the same pointer.
 * A round of notification runs on a list apart from _listeners, copied by FireNotification or
 * taken over by FireNotificationAndDestroy, so handlers may add or remove entries while it runs.
 */
#include "QORAppNotificationListeners.h"

#include <vector>

#include "PLXBaseUnknown_var.h"
#include "PLXDictionary.h"
#include "PLXMetaClass.h"
#include "QORIAppNotificationHandler.h"

namespace {

// The result for an object that is null or does not offer QORIAppNotificationHandler.
constexpr HRESULT kNotAHandler = 0xA0;

// iObject's handler face with the query's reference, or null.
QORIAppNotificationHandler* HandlerOf(PLXBaseUnknown* iObject) {
  if (!iObject) return nullptr;
  void* answer = nullptr;
  if (FAILED(iObject->QueryInterface(IID_QORIAppNotificationHandler, &answer))) return nullptr;
  return static_cast<QORIAppNotificationHandler*>(static_cast<PLXBaseUnknown*>(answer));
}

}  // namespace

PLXMetaClass* QORAppNotificationListeners::meta_object = nullptr;

QORAppNotificationListeners::QORAppNotificationListeners() = default;

QORAppNotificationListeners::~QORAppNotificationListeners() { Destroy(); }

HRESULT QORAppNotificationListeners::AddListener(PLXBaseUnknown* iObject) {
  QORIAppNotificationHandler* handler = HandlerOf(iObject);
  if (!handler) return kNotAHandler;
  _listeners.Append(PLXBaseUnknown_WR(handler));
  // HandlerOf's reference belongs to this call and is given back once the entry is made; keeping
  // it would hold the handler alive for good.
  handler->Release();
  return S_OK;
}

HRESULT QORAppNotificationListeners::RemoveListener(PLXBaseUnknown* iObject) {
  QORIAppNotificationHandler* handler = HandlerOf(iObject);
  if (!handler) return kNotAHandler;
  // S_OK says only that iObject is a handler; it does not tell whether an entry for it was in the
  // list.
  _listeners.RemoveValue(PLXBaseUnknown_WR(handler));
  handler->Release();
  return S_OK;
}

PLXBaseUnknown* QORAppNotificationListeners::GetListener(const char* iClassName) {
  if (!iClassName) return nullptr;
  // The platform list counts from 1, so the last index is Size() itself. The first match wins, and
  // no reference is added here for the caller.
  for (int i = 1; i <= _listeners.Size(); ++i) {
    PLXBaseUnknown* handler =
        PLXSysDynamicCast(_listeners[i].Get(), QORIAppNotificationHandler::ClassName());
    if (!handler) continue;
    const PLXMetaClass* meta = handler->GetMetaObject();
    if (meta && meta->IsAKindOf(iClassName)) return handler;
  }
  return nullptr;
}

HRESULT QORAppNotificationListeners::Notify(const PLXBaseUnknown_WR* iListeners, int iCount) {
  for (int i = 0; i < iCount; ++i) {
    // Every entry designates a handler face (AddListener put it there). The reference taken
    // keeps the handler alive through its own notification.
    PLXBaseUnknown* const handler = iListeners[i].Get();
    // An entry that no longer gives an object is skipped, and the round goes on with the next.
    if (!handler) continue;
    handler->AddRef();
    static_cast<QORIAppNotificationHandler*>(handler)->HandleNotification();
    handler->Release();
  }
  return S_OK;
}

HRESULT QORAppNotificationListeners::FireNotification() {
  const int count = _listeners.Size();
  std::vector<PLXBaseUnknown_WR> listeners;
  listeners.reserve(static_cast<std::size_t>(count));
  // Entry 1 of the list becomes element 0 of the vector. A handler added during the round is not
  // in this copy and waits for the next one.
  for (int i = 1; i <= count; ++i) listeners.push_back(_listeners[i]);
  return Notify(listeners.data(), count);
}

HRESULT QORAppNotificationListeners::Destroy() {
  _listeners.RemoveAll(PLXCollec::ReleaseAllocation);
  return S_OK;
}

HRESULT QORAppNotificationListeners::FireNotificationAndDestroy() {
  // The entries leave _listeners before any handler runs. A handler that starts another shutdown
  // round therefore finds none of them there and cannot cause a second call to the same entries.
  const PLXListValPLXBaseUnknown_WR listeners(std::move(_listeners));
  Destroy();
  // The size is tested first because an empty list has no entry 1 to take the address of. Notify
  // then steps from that address through the entries as an array.
  return listeners.Size() > 0 ? Notify(&listeners[1], listeners.Size()) : S_OK;
}

PLXMetaClass* QORAppNotificationListeners::MetaObject() {
  // The class description is retrieved on the first request and reused; ClassId, ClassName and
  // IsAKindOf all reach it through here.
  if (!meta_object) {
    meta_object = fct_RetrieveMetaObject("QORAppNotificationListeners", Implementation,
                                         PLXBaseUnknown::MetaObject(), "PLXNull", "QORUtilities",
                                         sizeof(QORAppNotificationListeners));
  }
  return meta_object;
}

const GUID& QORAppNotificationListeners::ClassId() { return MetaObject()->GetClassId(); }

const char* QORAppNotificationListeners::ClassName() { return MetaObject()->GetClassName(); }

PLXBaseUnknown* QORAppNotificationListeners::CreateItself() { return nullptr; }

PLXMetaClass* QORAppNotificationListeners::GetMetaObject() const { return MetaObject(); }

const char* QORAppNotificationListeners::IsA() const { return ClassName(); }

int QORAppNotificationListeners::IsAKindOf(const char* iClassName) const {
  return MetaObject()->IsAKindOf(iClassName);
}
