/*
 * Implements the root of the component model: reference counting, interface queries by GUID or by
 * name, weak references and run-time class information. Queries consult a process-wide registry of
 * cast functions, which modules fill and withdraw from, and the chain of metaobjects that starts
 * at GetMetaObject. QueryInterface by GUID adds a reference for the caller; the casts beneath it
 * and the query by name do not. Release destroys the object at count zero, once its weak link is
 * revoked.
 */
#include "PLXBaseUnknown.h"

#include <cstddef>
#include <unordered_map>

#include "PLXBaseUnknown_WR.h"
#include "PLXGuidHash.h"
#include "PLXMetaClass.h"

const CLSID CLSID_PLXBaseUnknown = {
    0x2c8b6f71, 0x0d1e, 0x4f62, {0xa5, 0x39, 0x7e, 0x10, 0xc4, 0x8d, 0x55, 0x01}};

namespace {

struct InterfaceCast {
  std::string name;
  PLXInterfaceCastFunction cast;
};

// Never destroyed: components may be queried while other modules' statics go away.
std::unordered_map<GUID, InterfaceCast, plx_guid::Hash, plx_guid::Equal>& CastRegistry() {
  static auto* registry =
      new std::unordered_map<GUID, InterfaceCast, plx_guid::Hash, plx_guid::Equal>();
  return *registry;
}

}  // namespace

bool PLXRegisterInterfaceCast(const GUID& iIID, const char* iName, PLXInterfaceCastFunction iCast) {
  // A null cast function is refused; a second registration for the same GUID replaces the first.
  if (!iCast) return false;
  CastRegistry()[iIID] = InterfaceCast{iName ? iName : "", iCast};
  return true;
}

void PLXUnregisterInterfaceCast(const GUID& iIID, PLXInterfaceCastFunction iCast) {
  auto& registry = CastRegistry();
  auto found = registry.find(iIID);
  // The function must match too: if another module has since registered its own cast for this
  // GUID, the late withdrawal of the first leaves that one in place.
  if (found != registry.end() && found->second.cast == iCast) registry.erase(found);
}

PLXBaseUnknown* PLXCastToInterface(PLXBaseUnknown* iObject, const GUID& iIID) {
  if (!iObject) return nullptr;
  // Answered before the registry, so that no registered cast can change the pointer that
  // PLXIdentityOf compares objects by.
  if (iIID == IID_IUnknown || iIID == CLSID_PLXBaseUnknown) return iObject;
  auto& registry = CastRegistry();
  auto found = registry.find(iIID);
  // A registered cast has the last word: if it answers null, the class chain is not tried.
  if (found != registry.end()) return found->second.cast(iObject);
  for (const PLXMetaClass* meta = iObject->GetMetaObject(); meta; meta = meta->GetBase()) {
    if (meta->GetClassId() == iIID) return iObject;
  }
  return nullptr;
}

IUnknown* PLXIdentityOf(IUnknown* iObject) {
  if (!iObject) return nullptr;
  void* answer = nullptr;
  if (FAILED(iObject->QueryInterface(CLSID_PLXBaseUnknown, &answer)) || !answer) return nullptr;
  auto* identity = static_cast<PLXBaseUnknown*>(answer);
  // The reference gained by the query is given back at once, so the result is borrowed and stays
  // valid only while something else holds the object.
  identity->Release();
  return identity;
}

PLXBaseUnknown::PLXBaseUnknown() = default;

// A copy is a new object and takes over neither the count nor the weak link of its source;
// assignment likewise leaves both alone.
PLXBaseUnknown::PLXBaseUnknown(const PLXBaseUnknown&) : IDispatch() {}

PLXBaseUnknown& PLXBaseUnknown::operator=(const PLXBaseUnknown&) { return *this; }

PLXBaseUnknown::~PLXBaseUnknown() {
  // Also reached without Release, for instance when an object on the stack ends, so the link is
  // revoked here too.
  if (_weakLink) {
    _weakLink->Revoke();
    _weakLink->Release();
    _weakLink = nullptr;
  }
}

HRESULT PLXBaseUnknown::QueryInterface(const GUID& iIID, void** oObject) {
  if (!oObject) return E_POINTER;
  *oObject = nullptr;
  PLXBaseUnknown* answer = PLXCastToInterface(this, iIID);
  if (!answer) return E_NOINTERFACE;
  answer->AddRef();
  *oObject = answer;
  return S_OK;
}

unsigned long PLXBaseUnknown::AddRef() {
  return _refCount.fetch_add(1, std::memory_order_relaxed) + 1;
}

unsigned long PLXBaseUnknown::Release() {
  // The acquire-release order makes what other threads did to the object visible before it is
  // deleted; AddRef needs no such order.
  const unsigned long count = _refCount.fetch_sub(1, std::memory_order_acq_rel) - 1;
  if (count == 0) {
    // Weak references stop resolving before any destructor runs.
    if (_weakLink) _weakLink->Revoke();
    delete this;
  }
  return count;
}

HRESULT PLXBaseUnknown::GetTypeInfoCount(unsigned* oCount) {
  if (oCount) *oCount = 0;
  return E_NOTIMPL;
}

HRESULT PLXBaseUnknown::GetTypeInfo(unsigned, unsigned long, ITypeInfo** oInfo) {
  if (oInfo) *oInfo = nullptr;
  return E_NOTIMPL;
}

HRESULT PLXBaseUnknown::GetIDsOfNames(const GUID&, unsigned short**, unsigned, unsigned long,
                                      long*) {
  return E_NOTIMPL;
}

HRESULT PLXBaseUnknown::Invoke(long, const GUID&, unsigned long, unsigned short, DISPPARAMS*,
                               VARIANT*, EXCEPINFO*, unsigned*) {
  return E_NOTIMPL;
}

PLXBaseUnknown* PLXBaseUnknown::QueryInterface(const char* iInterfaceName) const {
  if (!iInterfaceName) return nullptr;
  auto* self = const_cast<PLXBaseUnknown*>(this);
  if (IsAKindOf(iInterfaceName)) return self;
  for (const auto& [iid, entry] : CastRegistry()) {
    // The first entry met with this name decides, even when its cast yields null.
    if (entry.name == iInterfaceName) return entry.cast(self);
  }
  return nullptr;
}

PLXMetaClass* PLXBaseUnknown::GetMetaObject() const { return MetaObject(); }

const char* PLXBaseUnknown::IsA() const {
  PLXMetaClass* meta = GetMetaObject();
  return meta ? meta->GetClassName() : "";
}

int PLXBaseUnknown::IsAKindOf(const char* iClassName) const {
  PLXMetaClass* meta = GetMetaObject();
  return meta ? meta->IsAKindOf(iClassName) : 0;
}

PLXBaseUnknown* PLXBaseUnknown::GetImpl(int) const { return const_cast<PLXBaseUnknown*>(this); }

PLXBaseUnknown* PLXBaseUnknown::SetImpl(PLXBaseUnknown*) { return nullptr; }

int PLXBaseUnknown::IsNull() const { return 0; }

int PLXBaseUnknown::IsEqual(const PLXBaseUnknown* iOther) const {
  if (!iOther) return 0;
  return PLXIdentityOf(const_cast<PLXBaseUnknown*>(this)) ==
                 PLXIdentityOf(const_cast<PLXBaseUnknown*>(iOther))
             ? 1
             : 0;
}

long PLXBaseUnknown::ChangeComponentState(ComponentState, ComponentState,
                                          const PLXSysChangeComponentStateContext*) {
  return 0;
}

PLXMetaClass* PLXBaseUnknown::MetaObject() {
  static PLXMetaClass* meta = [] {
    auto* built =
        new PLXMetaClass(&CLSID_PLXBaseUnknown, "PLXBaseUnknown", nullptr, nullptr, Implementation);
    built->SetFWname("PLXPlatform");
    built->SetInstanceSize(sizeof(PLXBaseUnknown));
    return built;
  }();
  return meta;
}

const GUID& PLXBaseUnknown::ClassId() { return MetaObject()->GetClassId(); }

const char* PLXBaseUnknown::ClassName() { return MetaObject()->GetClassName(); }

void* PLXBaseUnknown::operator new(std::size_t iSize) { return ::operator new(iSize); }

void* PLXBaseUnknown::operator new(std::size_t iSize, const std::nothrow_t&) noexcept {
  return ::operator new(iSize, std::nothrow);
}

void PLXBaseUnknown::operator delete(void* iMemory) noexcept { ::operator delete(iMemory); }

void PLXBaseUnknown::operator delete(void* iMemory, const std::nothrow_t&) noexcept {
  ::operator delete(iMemory);
}

PLXWeakLink* PLXBaseUnknown::GetWeakLink() const {
  // Made on first demand. The reference that comes with the new link stays with the object, and
  // the destructor releases it.
  if (!_weakLink) _weakLink = new PLXWeakLink(const_cast<PLXBaseUnknown*>(this));
  return _weakLink;
}
