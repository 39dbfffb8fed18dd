/// @file
/// The complete file provider: it resolves a name to the path of that name in its directory,
/// without looking at the disk. Created by name ("QORUtDirectoryFileProvider") or directly.
#pragma once

#include "PLXUnicodeString.h"
#include "QORUtFileProvider.h"
#include "QORUtGeneralExport.h"

class PLXMetaClass;

class ExportedByQORUtGeneral QORUtDirectoryFileProvider : public QORUtFileProvider {
 public:
  /// The directory is empty until SetDirectoryPath.
  QORUtDirectoryFileProvider();
  ~QORUtDirectoryFileProvider() override;

  PLXMetaClass* GetMetaObject() const override;
  const char* IsA() const override;
  int IsAKindOf(const char* iClassName) const override;

  /// Stores iDirectoryPath as it is (nothing is checked or created). Always S_OK.
  HRESULT SetDirectoryPath(const PLXUnicodeString& iDirectoryPath) override;
  /// oResolvedPath = directory + "/" + iName and S_OK. A name that would leave the directory
  /// (absolute, or with a "\.\." segment) gives E_INVALIDARG and leaves oResolvedPath unchanged.
  HRESULT ResolvePath(const PLXUnicodeString& iName,
                      PLXUnicodeString& oResolvedPath) const override;

  /// The meta object "QORUtDirectoryFileProvider", based on QORIUtFileProvider.
  static PLXMetaClass* MetaObject();
  static const GUID& ClassId();
  static const char* ClassName();
  /// Always null.
  static PLXBaseUnknown* CreateItself();

 protected:
  const PLXUnicodeString& GetDirectoryPath() const { return _directoryPath; }
  /// directory + "/" + iName.
  PLXUnicodeString JoinedPath(const PLXUnicodeString& iName) const;

 private:
  static PLXMetaClass* meta_object;

  PLXUnicodeString _directoryPath;
};

extern "C" ExportedByQORUtGeneral IUnknown* CreateBOAQORIUtFileProviderQORUtDirectoryFileProvider(
    PLXBaseUnknown* iImplementation, PLXBaseUnknown* iOuter);
