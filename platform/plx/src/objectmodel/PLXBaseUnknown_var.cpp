/*
 * Implements a counting handle that owns one reference to its component while it is not null. Each
 * assignment stores the new pointer before releasing the old one, because that release may destroy
 * an object whose destructor reaches back to this handle.
 */
#include "PLXBaseUnknown_var.h"

#include <cstdlib>

#include "PLXError.h"

PLXBaseUnknown_var::PLXBaseUnknown_var(PLXBaseUnknown* iObject) : _pointer(iObject) {
  if (_pointer) _pointer->AddRef();
}

PLXBaseUnknown_var::PLXBaseUnknown_var(const PLXBaseUnknown_var& iOther)
    : _pointer(iOther._pointer) {
  if (_pointer) _pointer->AddRef();
}

PLXBaseUnknown_var::PLXBaseUnknown_var(PLXBaseUnknown_var&& ioOther) noexcept
    : _pointer(ioOther._pointer) {
  ioOther._pointer = nullptr;
}

PLXBaseUnknown_var& PLXBaseUnknown_var::operator=(PLXBaseUnknown* iObject) {
  // Taken before the old reference is dropped, so assigning the pointer already held cannot
  // destroy it.
  if (iObject) iObject->AddRef();
  PLXBaseUnknown* old = _pointer;
  _pointer = iObject;
  if (old) old->Release();
  return *this;
}

PLXBaseUnknown_var& PLXBaseUnknown_var::operator=(const PLXBaseUnknown_var& iOther) {
  return *this = iOther._pointer;
}

PLXBaseUnknown_var& PLXBaseUnknown_var::operator=(PLXBaseUnknown_var&& ioOther) noexcept {
  if (this != &ioOther) {
    PLXBaseUnknown* old = _pointer;
    _pointer = ioOther._pointer;
    ioOther._pointer = nullptr;
    if (old) old->Release();
  }
  return *this;
}

PLXBaseUnknown_var::~PLXBaseUnknown_var() { Reset(); }

PLXBaseUnknown* PLXBaseUnknown_var::operator->() const {
  // A null handle raises an error here instead of letting the caller dereference null.
  if (!_pointer) ThrowErrorNullVar();
  return _pointer;
}

void PLXBaseUnknown_var::Reset() {
  PLXBaseUnknown* old = _pointer;
  _pointer = nullptr;
  if (old) old->Release();
}

void PLXBaseUnknown_var::CastTo(IUnknown* iObject, const GUID& iIID) {
  void* answer = nullptr;
  // A failed query or a null source leaves the handle null; the earlier object is not kept.
  if (iObject && FAILED(iObject->QueryInterface(iIID, &answer))) answer = nullptr;
  PLXBaseUnknown* old = _pointer;
  // The reference added by QueryInterface is adopted as it is, so no AddRef follows. The cast from
  // void* requires the answer to be a PLXBaseUnknown pointer.
  _pointer = static_cast<PLXBaseUnknown*>(answer);
  if (old) old->Release();
}

void PLXBaseUnknown_var::ThrowErrorNullVar() const {
  auto* error = new PLXError(0x80004003u, "PLXError_NullHandle", "PLXErrorsCatalog");
  error->Throw("platform\\plx\\src\\objectmodel\\PLXBaseUnknown_var", 0, "ThrowErrorNullVar");
  std::abort();  // Throw never returns; an override that did would leave no handle to use.
}
