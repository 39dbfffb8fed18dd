/// @file
/// The meta object of a class or interface: its identifier, name, base chain, kind, framework
/// and instance size. Meta objects are built once and live for the whole process.
#pragma once

#include <cstddef>
#include <new>
#include <string>

#include "PLXTypes.h"

enum ENUMTypeOfClass {
  TypeOfClassUndefined = 0,
  Implementation = 1,
  DataExtension = 2,
  CodeExtension = 4,
  Interface = 8,
};

class ExportedByPLXPlatform PLXMetaClass {
 public:
  /// A meta object for the class named iClassName with identifier *iClassId (a null identifier
  /// gives the all-zero GUID); iBase and iSecondBase may be null.
  PLXMetaClass(const GUID* iClassId, const char* iClassName, PLXMetaClass* iBase,
               PLXMetaClass* iSecondBase, ENUMTypeOfClass iTypeOfClass);
  PLXMetaClass(const PLXMetaClass&) = delete;
  PLXMetaClass& operator=(const PLXMetaClass&) = delete;
  virtual ~PLXMetaClass();

  static void* operator new(std::size_t iSize);
  static void* operator new(std::size_t iSize, const std::nothrow_t&) noexcept;
  static void operator delete(void* iMemory) noexcept;

  const GUID& GetClassId() const { return _classId; }
  const char* GetClassName() const { return _className.c_str(); }
  PLXMetaClass* GetBase() const { return _base; }
  PLXMetaClass* GetSecondBase() const { return _secondBase; }
  ENUMTypeOfClass GetTypeOfClass() const { return _typeOfClass; }
  const char* GetFWname() const { return _frameworkName.c_str(); }
  void SetFWname(const char* iFrameworkName);
  const char* GetSecondClassName() const { return _secondClassName.c_str(); }
  void SetSecondClassName(const char* iName);
  std::size_t GetInstanceSize() const { return _instanceSize; }
  void SetInstanceSize(std::size_t iSize) { _instanceSize = iSize; }

  /// Nonzero when this class, or a class on its base chain, is named iClassName.
  int IsAKindOf(const char* iClassName) const;

 private:
  GUID _classId;
  std::string _className;
  PLXMetaClass* _base;
  PLXMetaClass* _secondBase;
  ENUMTypeOfClass _typeOfClass;
  std::string _frameworkName;
  std::string _secondClassName;
  std::size_t _instanceSize = 0;
};

ExportedByPLXPlatform extern const CLSID CLSID_PLXMetaClass;
