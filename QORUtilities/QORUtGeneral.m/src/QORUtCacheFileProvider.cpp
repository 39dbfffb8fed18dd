/*
 * Resolves a name to a path in a directory and turns to ResolveMissingPath when nothing is found
 * there. The base class stores the directory, checks the name and joins the two; this class adds
 * creating the directory when it changes and probing for the file. The functions at the end and
 * the start tie the class to the PLX object model through one shared meta object.
 */
#include "QORUtCacheFileProvider.h"

#include "PLXDictionary.h"
#include "PLXFiles.h"
#include "PLXMetaClass.h"
#include "PLXPaths.h"

PLXMetaClass* QORUtCacheFileProvider::meta_object = nullptr;

QORUtCacheFileProvider::QORUtCacheFileProvider() = default;

QORUtCacheFileProvider::~QORUtCacheFileProvider() = default;

PLXMetaClass* QORUtCacheFileProvider::MetaObject() {
  // Built on the first call and reused afterwards; the base's meta object is obtained on the way,
  // as an argument.
  if (!meta_object) {
    meta_object = fct_RetrieveMetaObject("QORUtCacheFileProvider", Implementation,
                                         QORUtDirectoryFileProvider::MetaObject(), "PLXNull",
                                         "QORUtilities", sizeof(QORUtCacheFileProvider));
  }
  return meta_object;
}

const GUID& QORUtCacheFileProvider::ClassId() { return MetaObject()->GetClassId(); }

const char* QORUtCacheFileProvider::ClassName() { return MetaObject()->GetClassName(); }

PLXBaseUnknown* QORUtCacheFileProvider::CreateItself() { return nullptr; }

PLXMetaClass* QORUtCacheFileProvider::GetMetaObject() const { return MetaObject(); }

const char* QORUtCacheFileProvider::IsA() const { return ClassName(); }

int QORUtCacheFileProvider::IsAKindOf(const char* iClassName) const {
  return MetaObject()->IsAKindOf(iClassName);
}

HRESULT QORUtCacheFileProvider::SetDirectoryPath(const PLXUnicodeString& iDirectoryPath) {
  // Setting the path already held skips the creation. The creation's result is dropped, so the
  // return value tells only whether the base took the path.
  if (iDirectoryPath != GetDirectoryPath()) {
    (void)_PLXCreateDirectory(iDirectoryPath.ConvertToUTF8().c_str());
  }
  return QORUtDirectoryFileProvider::SetDirectoryPath(iDirectoryPath);
}

HRESULT QORUtCacheFileProvider::ResolvePath(const PLXUnicodeString& iName,
                                            PLXUnicodeString& oResolvedPath) const {
  // The path in the directory, or the refusal of a name that would leave it.
  const HRESULT joined = QORUtDirectoryFileProvider::ResolvePath(iName, oResolvedPath);
  if (FAILED(joined)) return joined;
  // A negative result counts as missing. By then oResolvedPath already holds the joined path,
  // which ResolveMissingPath receives as its starting value.
  if (_PLXFileAccess(oResolvedPath.ConvertToUTF8().c_str(), 0, 0) >= 0) return S_OK;
  return ResolveMissingPath(iName, oResolvedPath);
}

IUnknown* CreateBOAQORIUtFileProviderQORUtCacheFileProvider(PLXBaseUnknown* iImplementation,
                                                            PLXBaseUnknown* iOuter) {
  return ToCreateBOA(iImplementation, iOuter, QORUtCacheFileProvider::MetaObject(),
                     IID_QORIUtFileProvider, &QORUtCacheFileProvider::CreateItself);
}
