/// @file
/// A file provider over a local cache directory: a name whose file is in the cache resolves to
/// it; for any other, the derived class's ResolveMissingPath decides (bringing the file in, for
/// instance). Other libraries finish it by deriving from it.
#pragma once

#include "QORUtDirectoryFileProvider.h"
#include "QORUtGeneralExport.h"

class ExportedByQORUtGeneral QORUtCacheFileProvider : public QORUtDirectoryFileProvider {
 public:
  PLXMetaClass* GetMetaObject() const override;
  const char* IsA() const override;
  int IsAKindOf(const char* iClassName) const override;

  /// Creates the directory when iDirectoryPath differs from the stored one (a failure is not
  /// reported), then stores it. Always S_OK.
  HRESULT SetDirectoryPath(const PLXUnicodeString& iDirectoryPath) override;
  /// oResolvedPath = directory + "/" + iName. S_OK when a file is there; otherwise what
  /// ResolveMissingPath answers, which gets the same name and that path. A name that would
  /// leave the directory gives E_INVALIDARG, oResolvedPath unchanged, and ResolveMissingPath is
  /// not asked.
  HRESULT ResolvePath(const PLXUnicodeString& iName,
                      PLXUnicodeString& oResolvedPath) const override;
  /// Asked for a name whose file is not in the cache; ioResolvedPath holds its cache path.
  virtual HRESULT ResolveMissingPath(const PLXUnicodeString& iName,
                                     PLXUnicodeString& ioResolvedPath) const = 0;

  static PLXMetaClass* MetaObject();
  static const GUID& ClassId();
  static const char* ClassName();
  static PLXBaseUnknown* CreateItself();

 protected:
  QORUtCacheFileProvider();
  ~QORUtCacheFileProvider() override;

 private:
  static PLXMetaClass* meta_object;
};

extern "C" ExportedByQORUtGeneral IUnknown* CreateBOAQORIUtFileProviderQORUtCacheFileProvider(
    PLXBaseUnknown* iImplementation, PLXBaseUnknown* iOuter);
