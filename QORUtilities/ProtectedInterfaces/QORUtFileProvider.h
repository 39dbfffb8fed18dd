/// @file
/// The abstract base of the library's file providers: what every provider offers through
/// QORIUtFileProvider, with nothing of its own.
#pragma once

#include "QORIUtFileProvider.h"
#include "QORUtGeneralExport.h"

class ExportedByQORUtGeneral QORUtFileProvider : public QORIUtFileProvider {
 public:
  QORUtFileProvider(const QORUtFileProvider&) = delete;
  QORUtFileProvider& operator=(const QORUtFileProvider&) = delete;

  HRESULT SetDirectoryPath(const PLXUnicodeString& iDirectoryPath) override = 0;
  HRESULT ResolvePath(const PLXUnicodeString& iName,
                      PLXUnicodeString& oResolvedPath) const override = 0;

  /// True when iName stays inside the folder it is joined to: it is not absolute ("/x", "\\x",
  /// "C:\\x", "C:x") and no segment of it, between "/" or "\\", is "\.\.". Names that fail are
  /// refused by every provider and by the web file helper.
  static bool IsContainedName(const PLXUnicodeString& iName);

 protected:
  QORUtFileProvider();
  ~QORUtFileProvider() override;
};
