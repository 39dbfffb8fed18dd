/*
 * Implements a weak handle that counts references on an object's PLXWeakLink instead of on the
 * object, so it does not keep the object alive. To use the object, callers go through GetVar,
 * which wraps the current pointer in a counting handle.
 */
#include "PLXBaseUnknown_WR.h"

PLXBaseUnknown_WR::PLXBaseUnknown_WR(PLXBaseUnknown* iObject)
    : _link(iObject ? iObject->GetWeakLink() : nullptr) {
  if (_link) _link->AddRef();
}

PLXBaseUnknown_WR::PLXBaseUnknown_WR(const PLXBaseUnknown_var& iHandle)
    : PLXBaseUnknown_WR(iHandle.Get()) {}

PLXBaseUnknown_WR::PLXBaseUnknown_WR(PLXBaseUnknown_WR&& ioOther) noexcept : _link(ioOther._link) {
  ioOther._link = nullptr;
}

PLXBaseUnknown_WR& PLXBaseUnknown_WR::operator=(const PLXBaseUnknown_WR& iOther) {
  // The new link is referenced before the old one is released, so self-assignment cannot drop the
  // last reference.
  if (iOther._link) iOther._link->AddRef();
  PLXWeakLink* old = _link;
  _link = iOther._link;
  if (old) old->Release();
  return *this;
}

PLXBaseUnknown_WR& PLXBaseUnknown_WR::operator=(PLXBaseUnknown_WR&& ioOther) noexcept {
  if (this != &ioOther) {
    PLXWeakLink* old = _link;
    _link = ioOther._link;
    ioOther._link = nullptr;
    if (old) old->Release();
  }
  return *this;
}

PLXBaseUnknown_WR& PLXBaseUnknown_WR::operator=(PLXBaseUnknown* iObject) {
  // The temporary takes the link's reference and the move assignment then adopts it.
  return *this = PLXBaseUnknown_WR(iObject);
}

PLXBaseUnknown_var PLXBaseUnknown_WR::GetVar() const { return PLXBaseUnknown_var(Get()); }
