/*
 * Assigning a handler sends it through the stored setter to the stored target; assigning another
 * QORUtHandlerOut takes over its target and setter instead.
 */
#include "QORUtHandlerOut.h"

QORUtHandlerOut& QORUtHandlerOut::operator=(const QORUtHandlerOut& iOther) = default;

QORUtHandlerOut& QORUtHandlerOut::operator=(QORUtHandlerOut&& ioOther) noexcept {
  _target = ioOther._target;
  _setter = ioOther._setter;
  return *this;
}

// Returns iHandler even when IsValid() fails and nothing was stored.
PLXBaseUnknown_var QORUtHandlerOut::operator=(const PLXBaseUnknown_var& iHandler) {
  if (IsValid()) _setter(_target, iHandler);
  return iHandler;
}

PLXBaseUnknown_var QORUtHandlerOut::GetHandler() const {
  return _target ? PLXBaseUnknown_var(*_target) : PLXBaseUnknown_var();
}
