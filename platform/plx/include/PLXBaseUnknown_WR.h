/// @file
/// A weak reference on a component: it never keeps the object alive, and resolves to null once
/// the object is gone.
#pragma once

#include "PLXBaseUnknown.h"
#include "PLXBaseUnknown_var.h"

/// The link between an object and its weak references; counted separately from the object and
/// revoked by the object when it dies.
class ExportedByPLXPlatform PLXWeakLink {
 public:
  explicit PLXWeakLink(PLXBaseUnknown* iTarget) : _target(iTarget) {}
  PLXWeakLink(const PLXWeakLink&) = delete;
  PLXWeakLink& operator=(const PLXWeakLink&) = delete;

  PLXBaseUnknown* Target() const { return _target; }
  void Revoke() { _target = nullptr; }
  void AddRef() { ++_count; }
  void Release() {
    if (--_count == 0) delete this;
  }

 private:
  ~PLXWeakLink() = default;

  PLXBaseUnknown* _target;
  unsigned long _count = 1;
};

class ExportedByPLXPlatform PLXBaseUnknown_WR {
 public:
  PLXBaseUnknown_WR() noexcept = default;
  PLXBaseUnknown_WR(PLXBaseUnknown* iObject);
  PLXBaseUnknown_WR(const PLXBaseUnknown_var& iHandle);
  /// Copies and destruction are inline: observer lists copy and drop their references on every
  /// walk.
  PLXBaseUnknown_WR(const PLXBaseUnknown_WR& iOther) : _link(iOther._link) {
    if (_link) _link->AddRef();
  }
  PLXBaseUnknown_WR(PLXBaseUnknown_WR&& ioOther) noexcept;
  PLXBaseUnknown_WR& operator=(const PLXBaseUnknown_WR& iOther);
  PLXBaseUnknown_WR& operator=(PLXBaseUnknown_WR&& ioOther) noexcept;
  PLXBaseUnknown_WR& operator=(PLXBaseUnknown* iObject);
  ~PLXBaseUnknown_WR() {
    if (_link) _link->Release();
  }

  /// The object while it lives, else null; no reference is added.
  PLXBaseUnknown* Get() const { return _link ? _link->Target() : nullptr; }
  /// A counted handle on the object, empty once the object is gone.
  PLXBaseUnknown_var GetVar() const;
  int operator!() const { return Get() == nullptr; }
  /// Same object (two dead references compare equal when they referred to the same object).
  bool operator==(const PLXBaseUnknown_WR& iOther) const { return _link == iOther._link; }
  bool operator!=(const PLXBaseUnknown_WR& iOther) const { return _link != iOther._link; }

 private:
  PLXWeakLink* _link = nullptr;
};
