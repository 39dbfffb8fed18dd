/// @file
/// The reference-counted base of every component and interface of the platform: the plain
/// interface, the automation operations, then the platform's own ten operations.
#pragma once

#include <atomic>
#include <cstddef>
#include <new>

#include "PLXTypes.h"

class PLXMetaClass;
class PLXWeakLink;

class ExportedByPLXPlatform PLXBaseUnknown : public IDispatch {
 public:
  /// A new object holds one reference, the creation reference.
  PLXBaseUnknown();
  /// A copy is a new object: its count starts at one and it shares no weak references.
  PLXBaseUnknown(const PLXBaseUnknown& iOther);
  /// Assignment keeps this object's count and weak references.
  PLXBaseUnknown& operator=(const PLXBaseUnknown& iOther);

  /// Answers this object for IID_IUnknown, CLSID_PLXBaseUnknown and every interface its class
  /// derives from, with one added reference; otherwise null and E_NOINTERFACE.
  HRESULT QueryInterface(const GUID& iIID, void** oObject) override;
  unsigned long AddRef() override;
  /// Destroys the object when the count reaches zero.
  unsigned long Release() override;

  HRESULT GetTypeInfoCount(unsigned* oCount) override;
  HRESULT GetTypeInfo(unsigned iIndex, unsigned long iLocale, ITypeInfo** oInfo) override;
  HRESULT GetIDsOfNames(const GUID& iIID, unsigned short** iNames, unsigned iCount,
                        unsigned long iLocale, long* oIds) override;
  HRESULT Invoke(long iId, const GUID& iIID, unsigned long iLocale, unsigned short iFlags,
                 DISPPARAMS* ioParams, VARIANT* oResult, EXCEPINFO* oException,
                 unsigned* oArgError) override;

  /// This object seen as the interface named iInterfaceName, without a reference, or null.
  virtual PLXBaseUnknown* QueryInterface(const char* iInterfaceName) const;
  virtual ~PLXBaseUnknown();
  virtual PLXMetaClass* GetMetaObject() const;
  virtual const char* IsA() const;
  virtual int IsAKindOf(const char* iClassName) const;
  virtual PLXBaseUnknown* GetImpl(int iLevel = 0) const;
  virtual PLXBaseUnknown* SetImpl(PLXBaseUnknown* iImpl);
  virtual int IsNull() const;
  virtual int IsEqual(const PLXBaseUnknown* iOther) const;
  virtual long ChangeComponentState(ComponentState iFrom, ComponentState iTo,
                                    const PLXSysChangeComponentStateContext* iContext);

  static PLXMetaClass* MetaObject();
  static const GUID& ClassId();
  static const char* ClassName();

  /// The platform's allocation operators; the nothrow form gives null when memory is exhausted.
  static void* operator new(std::size_t iSize);
  static void* operator new(std::size_t iSize, const std::nothrow_t&) noexcept;
  static void operator delete(void* iMemory) noexcept;
  static void operator delete(void* iMemory, const std::nothrow_t&) noexcept;

  /// The current count, for tests and diagnostics.
  unsigned long GetRefCount() const { return _refCount.load(std::memory_order_relaxed); }
  /// The link shared with weak references; created on first use.
  PLXWeakLink* GetWeakLink() const;

 private:
  std::atomic<unsigned long> _refCount{1};
  mutable PLXWeakLink* _weakLink = nullptr;
};

ExportedByPLXPlatform extern const CLSID CLSID_PLXBaseUnknown;

/// The identity of a component: its answer to a query for CLSID_PLXBaseUnknown, with the query's
/// reference given back at once; null for a null pointer or an object that gives no answer.
ExportedByPLXPlatform IUnknown* PLXIdentityOf(IUnknown* iObject);

/// Interfaces make dynamic queries possible by registering how to find themselves in an object.
using PLXInterfaceCastFunction = PLXBaseUnknown* (*)(PLXBaseUnknown* iObject);
ExportedByPLXPlatform bool PLXRegisterInterfaceCast(const GUID& iIID, const char* iName,
                                                    PLXInterfaceCastFunction iCast);
/// Withdraws the registration of iIID when iCast is still the registered function (a module that
/// is unloaded takes its functions with it).
ExportedByPLXPlatform void PLXUnregisterInterfaceCast(const GUID& iIID,
                                                      PLXInterfaceCastFunction iCast);
/// The object seen as the interface iIID (no reference added), or null.
ExportedByPLXPlatform PLXBaseUnknown* PLXCastToInterface(PLXBaseUnknown* iObject, const GUID& iIID);

template <class Interface>
PLXBaseUnknown* PLXDynamicInterfaceCast(PLXBaseUnknown* iObject) {
  Interface* found = dynamic_cast<Interface*>(iObject);
  return found ? static_cast<PLXBaseUnknown*>(found) : nullptr;
}
