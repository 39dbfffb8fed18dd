/*
 * Works with lists of folders written as one text, above all the graphic path from the
 * environment, and with single paths. The text is split at QORUtPathSeparator, and the folders are
 * then searched in list order. Failures are not reported as such: they show up as an empty text, a
 * missing entry or a time of 0.
 */
#include "QORUtPathServices.h"

#include "PLXFiles.h"
#include "PLXPaths.h"
#include "QORUtEnvServices.h"
#include "QORUtPathSeparator.h"
#include "QORUtSet.h"
#include "QORUtStringUtils.h"

PLXUnicodeString QORUtPathServices::GetGraphicPath() {
  PLXUnicodeString path;
  // An unset installation path fails the query although the graphic path is there.
  (void)QORUtEnvServices::GetEnvValue("PLXGraphicPath", path);
  return path;
}

void QORUtPathServices::GetGraphicPaths(PLXListValPLXUnicodeString& ioList) {
  QORUtStringUtils::Split(GetGraphicPath(), QORUtPathSeparator, ioList);
}

// Returns what PLXFindPath finds for the name, or an empty text when it finds nothing.
PLXUnicodeString QORUtPathServices::FindFilenameInGraphicPath(const PLXUnicodeString& iName) {
  const char* found =
      PLXFindPath(iName.ConvertToUTF8().c_str(), GetGraphicPath().ConvertToUTF8().c_str());
  return found ? PLXUnicodeString(found) : PLXUnicodeString();
}

void QORUtPathServices::SplitPathList(const PLXUnicodeString& iPathList,
                                      PLXListValPLXUnicodeString& ioList) {
  QORUtStringUtils::Split(iPathList, QORUtPathSeparator, ioList);
}

// Folder order decides which entry wins: if two folders hold "a.txt", only the first one's is
// listed. A null iFilter accepts every name.
void QORUtPathServices::ListPath(const PLXListValPLXUnicodeString& iFolders,
                                 PLXListValPLXUnicodeString& ioList, bool iFullPath,
                                 Filter iFilter) {
  // Every name met so far, listed or rejected: a later folder's entry of the same name is hidden.
  QORUtSet<PLXUnicodeString> seen;
  // These lists count from 1, so the last position is Size() itself.
  for (int folderPosition = 1; folderPosition <= iFolders.Size(); ++folderPosition) {
    const PLXUnicodeString& folder = iFolders[folderPosition];
    PLXListValPLXUnicodeString entries;
    (void)PLXListDirectory(folder.ConvertToUTF8().c_str(), entries);
    for (int entryPosition = 1; entryPosition <= entries.Size(); ++entryPosition) {
      const PLXUnicodeString& name = entries[entryPosition];
      // The name is recorded before the filter runs, so the filter sees each name once.
      if (!seen.Insert(name).second) continue;
      if (iFilter && !iFilter(name)) continue;
      if (iFullPath) {
        PLXUnicodeString joined;
        PLXMakePath(folder, name, joined);
        ioList.Append(joined);
      } else {
        ioList.Append(name);
      }
    }
  }
}

// Splits the text into folders and leaves the rest to the overload above.
void QORUtPathServices::ListPath(const PLXUnicodeString& iPathList,
                                 PLXListValPLXUnicodeString& ioList, bool iFullPath,
                                 Filter iFilter) {
  PLXListValPLXUnicodeString folders;
  SplitPathList(iPathList, folders);
  ListPath(folders, ioList, iFullPath, iFilter);
}

// The result of the split is ignored, so a caller cannot tell a failure from a path without a
// folder.
PLXUnicodeString QORUtPathServices::GetDirname(const PLXUnicodeString& iPath) {
  PLXUnicodeString folder;
  (void)PLXSplitPathEx(iPath, &folder, nullptr);
  return folder;
}

PLXUnicodeString QORUtPathServices::GetFilename(const PLXUnicodeString& iPath) {
  PLXUnicodeString file;
  (void)PLXSplitPathEx(iPath, nullptr, &file);
  return file;
}

// A return of 0 means that the file's status could not be read, so callers should not take it for
// a real time.
std::int64_t QORUtPathServices::GetTimeOfLastFileModification(const PLXUnicodeString& iPath) {
  PLXFileStatus status;
  if (PLXFileStat(iPath.ConvertToUTF8().c_str(), &status, 0) < 0) return 0;
  return status.lastModificationTime;
}
