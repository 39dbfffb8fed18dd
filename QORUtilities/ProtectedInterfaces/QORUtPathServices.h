/// @file
/// Lists of folders (the graphic path above all), folder listings that behave as one search path,
/// and the parts and modification time of a file path. Static operations only; the class holds
/// no state. Operations that fill a list append to it and never clear it; a failed platform call
/// gives an empty result, an unchanged list or the time 0.
#pragma once

#include <cstdint>

#include "PLXListValPLXUnicodeString.h"
#include "PLXUnicodeString.h"
#include "QORUtGeneralExport.h"

class ExportedByQORUtGeneral QORUtPathServices {
 public:
  /// Says whether a bare entry name is to be listed.
  using Filter = bool (*)(const PLXUnicodeString& iEntryName);

  QORUtPathServices() = delete;

  /// The value of "PLXGraphicPath" widened by the installation folders; empty when it is unset.
  [[nodiscard]] static PLXUnicodeString GetGraphicPath();
  /// Appends the folders of GetGraphicPath(); an empty graphic path appends one empty element.
  static void GetGraphicPaths(PLXListValPLXUnicodeString& ioList);
  /// The full path of the first file named iName in the folders of the graphic path, or empty.
  [[nodiscard]] static PLXUnicodeString FindFilenameInGraphicPath(const PLXUnicodeString& iName);
  /// Appends the pieces of iPathList between separators, empty ones included ("a;;b" appends
  /// "a", "", "b"; the empty text appends one empty element).
  static void SplitPathList(const PLXUnicodeString& iPathList, PLXListValPLXUnicodeString& ioList);

  /// Appends the entries of the folders, in folder order, as one search path: a name found in an
  /// earlier folder hides the same name in later ones. iFilter (may be null) is called once per
  /// distinct name; a name it rejects is dropped from every folder. With iFullPath the folder
  /// joined with the name is appended, else the bare name. Sub-folders are not descended into; a
  /// folder that cannot be listed contributes nothing.
  static void ListPath(const PLXListValPLXUnicodeString& iFolders,
                       PLXListValPLXUnicodeString& ioList, bool iFullPath, Filter iFilter);
  /// The same over the folders of a ";"-separated path list.
  static void ListPath(const PLXUnicodeString& iPathList, PLXListValPLXUnicodeString& ioList,
                       bool iFullPath, Filter iFilter);

  /// The folder part of iPath, as the platform splits it; empty when it cannot.
  [[nodiscard]] static PLXUnicodeString GetDirname(const PLXUnicodeString& iPath);
  /// The file-name part of iPath, as the platform splits it; empty when it cannot.
  [[nodiscard]] static PLXUnicodeString GetFilename(const PLXUnicodeString& iPath);
  /// The last modification of the file, in seconds since 1970-01-01 UTC; 0 when it cannot be read.
  [[nodiscard]] static std::int64_t GetTimeOfLastFileModification(const PLXUnicodeString& iPath);
};
