/*
 * Provides a cache file provider whose directory lies under a temporary root. SetDirectoryPath
 * puts that root before the given path and leaves the rest to the base class. The dictionary entry
 * ties the class to the file provider interface through the creation function, and all class
 * information comes from one meta object built on first use.
 */
#include "QORUtServerFileProvider.h"

#include <string>

#include "PLXDictionary.h"
#include "PLXEnvironment.h"
#include "PLXMetaClass.h"
#include "PLXPaths.h"
#include "QORUtFileProviderRegistration.h"

PLXMetaClass* QORUtServerFileProvider::meta_object = nullptr;

QORUtServerFileProvider::QORUtServerFileProvider() = default;

QORUtServerFileProvider::~QORUtServerFileProvider() = default;

PLXMetaClass* QORUtServerFileProvider::MetaObject() {
  // Built once, then shared. The base class's meta object is obtained as an argument, so it exists
  // before this one is made.
  if (!meta_object) {
    meta_object = fct_RetrieveMetaObject("QORUtServerFileProvider", Implementation,
                                         QORUtCacheFileProvider::MetaObject(), "PLXNull",
                                         "QORUtilities", sizeof(QORUtServerFileProvider));
  }
  return meta_object;
}

const GUID& QORUtServerFileProvider::ClassId() { return MetaObject()->GetClassId(); }

const char* QORUtServerFileProvider::ClassName() { return MetaObject()->GetClassName(); }

// No instance can be made this way; the function only fills the creator argument of ToCreateBOA.
PLXBaseUnknown* QORUtServerFileProvider::CreateItself() { return nullptr; }

PLXMetaClass* QORUtServerFileProvider::GetMetaObject() const { return MetaObject(); }

const char* QORUtServerFileProvider::IsA() const { return ClassName(); }

int QORUtServerFileProvider::IsAKindOf(const char* iClassName) const {
  return MetaObject()->IsAKindOf(iClassName);
}

// Takes the first source that gives a text: BLR_HNK_TMP, then PLXTemp, then the platform's
// temporary directory. A variable set to an empty text counts as unset.
PLXUnicodeString QORUtServerFileProvider::GetTemporaryRoot() {
  const char* root = PLXGetEnv("BLR_HNK_TMP");
  if (!root || !*root) root = PLXGetEnv("PLXTemp");
  std::string text = root && *root ? root : PLXGetTempDirectory();
  // One trailing separator goes, so that root + "/" + folder has none doubled; "/" alone stays.
  if (text.size() > 1 && (text.back() == '/' || text.back() == '\\')) text.pop_back();
  return PLXUnicodeString(text.c_str());
}

// The path is taken as relative to the root: "/tmp/" and "parts" give "/tmp/parts". The root is
// worked out anew on each call.
HRESULT QORUtServerFileProvider::SetDirectoryPath(const PLXUnicodeString& iDirectoryPath) {
  return QORUtCacheFileProvider::SetDirectoryPath(GetTemporaryRoot() + "/" + iDirectoryPath);
}

IUnknown* CreateBOAQORIUtFileProviderQORUtServerFileProvider(PLXBaseUnknown* iImplementation,
                                                             PLXBaseUnknown* iOuter) {
  return ToCreateBOA(iImplementation, iOuter, QORUtServerFileProvider::MetaObject(),
                     IID_QORIUtFileProvider, &QORUtServerFileProvider::CreateItself);
}

void QORUtEnterServerFileProviderInDictionary() {
  // Being static, the entry is made on the first call only and outlives the function.
  static PLXFillDictionary entry(
      QORUtServerFileProvider::MetaObject(), QORIUtFileProvider::MetaObject(),
      reinterpret_cast<void*>(&CreateBOAQORIUtFileProviderQORUtServerFileProvider), nullptr, 1);
  (void)entry;
}
