/// @file
/// A counted handle on a component: it holds one reference and gives it back when it goes.
/// Typed handles derive from it and query the component for their interface on assignment.
#pragma once

#include <cstddef>

#include "PLXBaseUnknown.h"

class ExportedByPLXPlatform PLXBaseUnknown_var {
 public:
  PLXBaseUnknown_var() noexcept = default;
  /// Holds iObject with a reference of its own (no query).
  PLXBaseUnknown_var(PLXBaseUnknown* iObject);
  PLXBaseUnknown_var(std::nullptr_t) = delete;
  PLXBaseUnknown_var(const PLXBaseUnknown_var& iOther);
  PLXBaseUnknown_var(PLXBaseUnknown_var&& ioOther) noexcept;
  PLXBaseUnknown_var& operator=(PLXBaseUnknown* iObject);
  PLXBaseUnknown_var& operator=(const PLXBaseUnknown_var& iOther);
  PLXBaseUnknown_var& operator=(PLXBaseUnknown_var&& ioOther) noexcept;
  virtual ~PLXBaseUnknown_var();

  /// Nonzero when the handle holds nothing.
  int operator!() const { return _pointer == nullptr; }
  explicit operator bool() const { return _pointer != nullptr; }
  /// The component; a use of an empty handle raises ThrowErrorNullVar.
  PLXBaseUnknown* operator->() const;
  operator PLXBaseUnknown*() const { return _pointer; }
  PLXBaseUnknown* Get() const { return _pointer; }

  /// Same component pointer.
  bool operator==(const PLXBaseUnknown_var& iOther) const { return _pointer == iOther._pointer; }
  bool operator!=(const PLXBaseUnknown_var& iOther) const { return _pointer != iOther._pointer; }

  /// Gives the reference back and empties the handle.
  void Reset();

 protected:
  /// Queries iObject for iIID and holds the answer (with the query's reference), or nothing.
  void CastTo(IUnknown* iObject, const GUID& iIID);
  /// Raises the platform error for the use of an empty handle.
  [[noreturn]] void ThrowErrorNullVar() const;

  PLXBaseUnknown* _pointer = nullptr;
};

// Declares the handle of an interface: it derives from PLXBaseUnknown_var, and every
// construction or assignment from a component queries that component for the interface.
#define PLX_DECLARE_INTERFACE_HANDLE(ExportMacro, Interface)                                      \
  class ExportMacro Interface##_var : public PLXBaseUnknown_var {                                 \
   public:                                                                                        \
    Interface##_var() noexcept = default;                                                         \
    Interface##_var(PLXBaseUnknown* iObject) { __CastTo(iObject); }                               \
    Interface##_var(std::nullptr_t) = delete;                                                     \
    Interface##_var(const Interface##_var& iOther) : PLXBaseUnknown_var(iOther) {}                \
    Interface##_var(Interface##_var&& ioOther) noexcept                                           \
        : PLXBaseUnknown_var(static_cast<PLXBaseUnknown_var&&>(ioOther)) {}                       \
    Interface##_var(const PLXBaseUnknown_var& iOther) { __CastTo(iOther.Get()); }                 \
    Interface##_var& operator=(PLXBaseUnknown* iObject) {                                         \
      Interface##_var answer(iObject);                                                            \
      PLXBaseUnknown_var::operator=(static_cast<PLXBaseUnknown_var&&>(answer));                   \
      return *this;                                                                               \
    }                                                                                             \
    Interface##_var& operator=(const Interface##_var& iOther) {                                   \
      PLXBaseUnknown_var::operator=(iOther);                                                      \
      return *this;                                                                               \
    }                                                                                             \
    Interface##_var& operator=(Interface##_var&& ioOther) noexcept {                              \
      PLXBaseUnknown_var::operator=(static_cast<PLXBaseUnknown_var&&>(ioOther));                  \
      return *this;                                                                               \
    }                                                                                             \
    Interface##_var& operator=(const PLXBaseUnknown_var& iOther) { return *this = iOther.Get(); } \
    ~Interface##_var() override = default;                                                        \
    Interface* operator->() const {                                                               \
      if (!_pointer) ThrowErrorNullVar();                                                         \
      return static_cast<Interface*>(_pointer);                                                   \
    }                                                                                             \
    operator Interface*() const { return static_cast<Interface*>(_pointer); }                     \
                                                                                                  \
   private:                                                                                       \
    void __CastTo(IUnknown* iObject) { CastTo(iObject, IID_##Interface); }                        \
  }
