/// @file
/// The shape every interface of the library shares: construction and assignment forwarded to
/// PLXBaseUnknown, and the statics that describe the interface to the platform (MetaObject,
/// ClassId, ClassName). QORUT_DECLARE_INTERFACE goes in the class, QORUT_DEFINE_INTERFACE in its
/// source.
#pragma once

#include "PLXBaseUnknown.h"

// Declares, inside the class body of interface Name, its constructors, assignments, destructor
// and statics. The class continues in its public section.
//   MetaObject(): the interface's meta object, built and entered in the dictionary on the first
//                 call; null when it could not be allocated.
//   ClassId():    the identifier recorded in the meta object (the IID_ global).
//   ClassName():  the name recorded in the meta object, the interface's own name.
#define QORUT_DECLARE_INTERFACE(Name)  \
 public:                               \
  Name();                              \
  Name(const Name& iOther);            \
  Name(Name&& ioOther);                \
  Name& operator=(const Name& iOther); \
  Name& operator=(Name&& ioOther);     \
  ~Name() override;                    \
                                       \
  static PLXMetaClass* MetaObject();   \
  static const GUID& ClassId();        \
  static const char* ClassName();      \
                                       \
 private:                              \
  static PLXMetaClass* meta_object;    \
                                       \
 public:                               \
  static_assert(true, "")

// Defines what QORUT_DECLARE_INTERFACE declared, for interface Name with identifier IID_Name.
// The source that expands it includes "PLXDictionary.h" and "PLXMetaClass.h".
// Copies and moves are new objects as far as counting goes: both forward to the base's copy.
#define QORUT_DEFINE_INTERFACE(Name)                                                              \
  PLXMetaClass* Name::meta_object = nullptr;                                                      \
                                                                                                  \
  Name::Name() = default;                                                                         \
  Name::Name(const Name& iOther) : PLXBaseUnknown(iOther) {}                                      \
  Name::Name(Name&& ioOther) : PLXBaseUnknown(ioOther) {}                                         \
  Name& Name::operator=(const Name& iOther) {                                                     \
    PLXBaseUnknown::operator=(iOther);                                                            \
    return *this;                                                                                 \
  }                                                                                               \
  Name& Name::operator=(Name&& ioOther) {                                                         \
    PLXBaseUnknown::operator=(ioOther);                                                           \
    return *this;                                                                                 \
  }                                                                                               \
  Name::~Name() = default;                                                                        \
                                                                                                  \
  PLXMetaClass* Name::MetaObject() {                                                              \
    if (!meta_object) {                                                                           \
      meta_object = new (std::nothrow) PLXMetaClass(                                              \
          &IID_##Name, #Name, PLXBaseUnknown::MetaObject(), nullptr, ENUMTypeOfClass::Interface); \
      AddDictionary(&IID_##Name, &CLSID_PLXMetaClass, #Name, "MetaObject", nullptr, meta_object,  \
                    nullptr, nullptr, 1, 0, 2, nullptr);                                          \
      if (meta_object) meta_object->SetFWname("QORUtilities");                                    \
    }                                                                                             \
    return meta_object;                                                                           \
  }                                                                                               \
                                                                                                  \
  const GUID& Name::ClassId() {                                                                   \
    const PLXMetaClass* meta = MetaObject();                                                      \
    return meta ? meta->GetClassId() : IID_##Name;                                                \
  }                                                                                               \
                                                                                                  \
  const char* Name::ClassName() {                                                                 \
    const PLXMetaClass* meta = MetaObject();                                                      \
    return meta ? meta->GetClassName() : #Name;                                                   \
  }                                                                                               \
  static_assert(true, "")
