/// @file
/// A cache file provider whose cache directory lies under the temporary area: BLR_HNK_TMP when a
/// test environment sets it, else PLXTemp, else the platform's temporary folder. Other libraries
/// finish it by deriving from it.
#pragma once

#include "QORUtCacheFileProvider.h"
#include "QORUtGeneralExport.h"

class ExportedByQORUtGeneral QORUtServerFileProvider : public QORUtCacheFileProvider {
 public:
  PLXMetaClass* GetMetaObject() const override;
  const char* IsA() const override;
  int IsAKindOf(const char* iClassName) const override;

  /// The cache directory becomes root + "/" + iDirectoryPath (created when it changes), the root
  /// being BLR_HNK_TMP, else PLXTemp, else the platform's temporary folder; an empty variable
  /// counts as unset, so the cache never lands at the root of the file system. Always S_OK.
  HRESULT SetDirectoryPath(const PLXUnicodeString& iDirectoryPath) override;

  /// The temporary root as SetDirectoryPath chooses it, without a trailing separator.
  static PLXUnicodeString GetTemporaryRoot();

  static PLXMetaClass* MetaObject();
  static const GUID& ClassId();
  static const char* ClassName();
  static PLXBaseUnknown* CreateItself();

 protected:
  QORUtServerFileProvider();
  ~QORUtServerFileProvider() override;

 private:
  static PLXMetaClass* meta_object;
};

extern "C" ExportedByQORUtGeneral IUnknown* CreateBOAQORIUtFileProviderQORUtServerFileProvider(
    PLXBaseUnknown* iImplementation, PLXBaseUnknown* iOuter);
