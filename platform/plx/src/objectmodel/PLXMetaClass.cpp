/*
 * Describes a class at run time and answers kind-of questions by walking the chain of base
 * descriptions and comparing names.
 */
#include "PLXMetaClass.h"

#include <cstdlib>
#include <cstring>

const CLSID CLSID_PLXMetaClass = {
    0x5e3f1a20, 0x7c41, 0x4b8e, {0x9d, 0x02, 0x61, 0x3a, 0xf0, 0x44, 0x2b, 0x17}};

// The base pointers are kept as given and not owned, so a base must live as long as IsAKindOf may
// be called on this object.
PLXMetaClass::PLXMetaClass(const GUID* iClassId, const char* iClassName, PLXMetaClass* iBase,
                           PLXMetaClass* iSecondBase, ENUMTypeOfClass iTypeOfClass)
    : _classId(iClassId ? *iClassId : GUID{}),
      _className(iClassName ? iClassName : ""),
      _base(iBase),
      _secondBase(iSecondBase),
      _typeOfClass(iTypeOfClass) {}

PLXMetaClass::~PLXMetaClass() = default;

void* PLXMetaClass::operator new(std::size_t iSize) { return ::operator new(iSize); }

void* PLXMetaClass::operator new(std::size_t iSize, const std::nothrow_t&) noexcept {
  return ::operator new(iSize, std::nothrow);
}

void PLXMetaClass::operator delete(void* iMemory) noexcept { ::operator delete(iMemory); }

void PLXMetaClass::SetFWname(const char* iFrameworkName) {
  _frameworkName = iFrameworkName ? iFrameworkName : "";
}

void PLXMetaClass::SetSecondClassName(const char* iName) { _secondClassName = iName ? iName : ""; }

// Starts with this class itself, so a class is a kind of itself. Only _base is followed, not
// _secondBase or _secondClassName.
int PLXMetaClass::IsAKindOf(const char* iClassName) const {
  if (!iClassName) return 0;
  for (const PLXMetaClass* meta = this; meta; meta = meta->_base) {
    if (meta->_className == iClassName) return 1;
  }
  return 0;
}
