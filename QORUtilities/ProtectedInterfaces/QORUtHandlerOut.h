/// @file
/// An output slot for a handle: it knows the caller's handle variable and how to store a handle
/// into it, converting it to that variable's handle type, so that a callee delivers a handle by
/// assigning it to the slot without knowing the caller's type. A default slot has no target and
/// stores nothing.
/// @code
///   QORIUtFileProvider_var provider;
///   FindProvider(QORUtHandlerOut::For(provider));   // the callee assigns a PLXBaseUnknown_var
/// @endcode
#pragma once

#include "PLXBaseUnknown_var.h"
#include "QORUtGeneralExport.h"

class ExportedByQORUtGeneral QORUtHandlerOut {
 public:
  /// Stores iHandler into the handle at ioTarget.
  using Setter = void (*)(PLXBaseUnknown_var* ioTarget, const PLXBaseUnknown_var& iHandler);

  /// No target and no setter.
  QORUtHandlerOut() = default;
  QORUtHandlerOut(const QORUtHandlerOut& iOther) = default;
  QORUtHandlerOut& operator=(const QORUtHandlerOut& iOther);
  QORUtHandlerOut& operator=(QORUtHandlerOut&& ioOther) noexcept;
  ~QORUtHandlerOut() = default;

  /// A slot for ioTarget, a PLXBaseUnknown_var or a typed handle: a delivered handle is assigned
  /// to it as to a variable of its type (a typed handle queries the component for its
  /// interface). ioTarget must outlive the slot.
  template <class Handle>
  [[nodiscard]] static QORUtHandlerOut For(Handle& ioTarget) {
    QORUtHandlerOut slot;
    slot.SetTarget(&ioTarget, [](PLXBaseUnknown_var* ioHandle, const PLXBaseUnknown_var& iHandler) {
      *static_cast<Handle*>(ioHandle) = iHandler;
    });
    return slot;
  }
  /// Sets the target and the setter; either may be null, which makes the slot store nothing.
  void SetTarget(PLXBaseUnknown_var* ioTarget, Setter iSetter) {
    _target = ioTarget;
    _setter = iSetter;
  }

  /// Stores iHandler into the target when the slot is valid; in every case returns a copy of
  /// iHandler.
  PLXBaseUnknown_var operator=(const PLXBaseUnknown_var& iHandler);

  /// A copy of the handle at the target; an empty handle when there is no target.
  [[nodiscard]] PLXBaseUnknown_var GetHandler() const;
  /// Whether both the target and the setter are set.
  [[nodiscard]] bool IsValid() const { return _target && _setter; }

 private:
  PLXBaseUnknown_var* _target = nullptr;
  Setter _setter = nullptr;
};
