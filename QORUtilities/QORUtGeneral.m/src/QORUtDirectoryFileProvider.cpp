/*
 * Maps a name to a path under one stored directory, refusing names that IsContainedName rejects.
 * SetDirectoryPath stores the directory that JoinedPath later puts in front of each accepted name;
 * nothing here touches the disk. The file also enters this provider and the cache provider in the
 * PLX dictionary, both under the QORIUtFileProvider interface.
 */
#include "QORUtDirectoryFileProvider.h"

#include <new>

#include "PLXDictionary.h"
#include "PLXMetaClass.h"
#include "QORUtFileProviderRegistration.h"

// Initialised as a constant, so it is null before any dynamic initialiser can call MetaObject().
PLXMetaClass* QORUtDirectoryFileProvider::meta_object = nullptr;

QORUtDirectoryFileProvider::QORUtDirectoryFileProvider() = default;

QORUtDirectoryFileProvider::~QORUtDirectoryFileProvider() = default;

PLXMetaClass* QORUtDirectoryFileProvider::MetaObject() {
  if (!meta_object) {
    meta_object = fct_RetrieveMetaObject("QORUtDirectoryFileProvider", Implementation,
                                         QORIUtFileProvider::MetaObject(), "PLXNull",
                                         "QORUtilities", sizeof(QORUtDirectoryFileProvider));
  }
  return meta_object;
}

const GUID& QORUtDirectoryFileProvider::ClassId() { return MetaObject()->GetClassId(); }

const char* QORUtDirectoryFileProvider::ClassName() { return MetaObject()->GetClassName(); }

PLXBaseUnknown* QORUtDirectoryFileProvider::CreateItself() { return nullptr; }

PLXMetaClass* QORUtDirectoryFileProvider::GetMetaObject() const { return MetaObject(); }

const char* QORUtDirectoryFileProvider::IsA() const { return ClassName(); }

int QORUtDirectoryFileProvider::IsAKindOf(const char* iClassName) const {
  return MetaObject()->IsAKindOf(iClassName);
}

HRESULT QORUtDirectoryFileProvider::SetDirectoryPath(const PLXUnicodeString& iDirectoryPath) {
  _directoryPath = iDirectoryPath;
  return S_OK;
}

HRESULT QORUtDirectoryFileProvider::ResolvePath(const PLXUnicodeString& iName,
                                                PLXUnicodeString& oResolvedPath) const {
  // The check comes before the assignment, so a refused name leaves oResolvedPath unchanged.
  if (!IsContainedName(iName)) return E_INVALIDARG;
  oResolvedPath = JoinedPath(iName);
  return S_OK;
}

// Adds the separator unconditionally: directory "/data" and name "a.txt" give "/data/a.txt", while
// an empty directory gives "/a.txt".
PLXUnicodeString QORUtDirectoryFileProvider::JoinedPath(const PLXUnicodeString& iName) const {
  return _directoryPath + "/" + iName;
}

IUnknown* CreateBOAQORIUtFileProviderQORUtDirectoryFileProvider(PLXBaseUnknown* iImplementation,
                                                                PLXBaseUnknown* iOuter) {
  return ToCreateBOA(iImplementation, iOuter, QORUtDirectoryFileProvider::MetaObject(),
                     IID_QORIUtFileProvider, &QORUtDirectoryFileProvider::CreateItself);
}

namespace {

// Returns null when memory runs out instead of throwing. Unlike CreateItself, which returns null
// every time, this one builds an instance.
PLXBaseUnknown* CreateDirectoryFileProvider() {
  return new (std::nothrow) QORUtDirectoryFileProvider();
}

}  // namespace

// The entries are function-local statics: they are built on the first call and live until the
// program ends, so later calls add no second pair. The creation function is registered again on
// each call, and only for the directory provider.
void QORUtEnterCacheAndDirectoryFileProvidersInDictionary() {
  static PLXFillDictionary cacheEntry(
      QORUtCacheFileProvider::MetaObject(), QORIUtFileProvider::MetaObject(),
      reinterpret_cast<void*>(&CreateBOAQORIUtFileProviderQORUtCacheFileProvider), nullptr, 1);
  static PLXFillDictionary directoryEntry(
      QORUtDirectoryFileProvider::MetaObject(), QORIUtFileProvider::MetaObject(),
      reinterpret_cast<void*>(&CreateBOAQORIUtFileProviderQORUtDirectoryFileProvider), nullptr, 1);
  (void)cacheEntry;
  (void)directoryEntry;
  (void)PLXFillDictionary::RegisterFunctionCreation("QORUtDirectoryFileProvider",
                                                    &CreateDirectoryFileProvider);
}
