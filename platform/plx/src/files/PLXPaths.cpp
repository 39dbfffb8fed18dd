/*
 * Builds, splits and searches paths, picks the folder for temporary files, and creates and lists
 * folders. Path text keeps the separators it came with; it is converted to the system's form only
 * where the system is asked about it. Functions that return a plain character pointer keep the
 * text in a thread-local string, so another call on the same thread can replace it. The private
 * temporary folder is checked for ownership on each use, and its fallback is shared by the process
 * under a mutex.
 */
#include "PLXPaths.h"

#include <dirent.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <mutex>
#include <string>
#include <vector>

#include "PLXEnvironment.h"
#include "PLXListValPLXUnicodeString.h"
#include "PLXNativePath.h"
#include "PLXUnicodeString.h"

namespace {

bool IsFolder(const std::string& iNativePath) {
  // stat follows links, so a link to a folder counts as one.
  struct stat info {};
  return stat(iNativePath.c_str(), &info) == 0 && S_ISDIR(info.st_mode);
}

bool Exists(const std::string& iNativePath) {
  struct stat info {};
  return stat(iNativePath.c_str(), &info) == 0;
}

std::string Join(const std::string& iFolder, const std::string& iName) {
  // An empty folder adds no separator, since "/" before the name would turn a relative path into
  // one from the root.
  if (iFolder.empty() || plx_files::IsSeparator(iFolder.back())) return iFolder + iName;
  return iFolder + "/" + iName;
}

bool IsSeparatorUnit(char16_t iUnit) { return iUnit == u'\\' || iUnit == u'/'; }

// Whether iPath is a folder of the user's own, itself and not a link to one.
bool IsOwnFolder(const std::string& iPath) {
  struct stat info {};
  return lstat(iPath.c_str(), &info) == 0 && S_ISDIR(info.st_mode) && info.st_uid == geteuid();
}

// The user's private folder in the system's shared one, "/tmp/plx-<uid>", made with mode 0700 on
// first use, so that nothing the platform puts there has a name another user can foresee and
// plant a link under. When that name is taken by something else (another user's folder, a link,
// a file), a folder made for this process alone with an unforeseeable name serves instead.
std::string PrivateSystemTempFolder() {
  const std::string own = "/tmp/plx-" + std::to_string(geteuid());
  // EEXIST says only that something has the name, so the ownership check decides in both cases.
  if (mkdir(own.c_str(), 0700) == 0 || errno == EEXIST) {
    if (IsOwnFolder(own)) return own;
  }
  static std::mutex madeMutex;
  static std::string* made = nullptr;
  std::lock_guard<std::mutex> lock(madeMutex);
  // Checked again on each call, so a fallback folder deleted in the meantime is replaced by a new
  // one.
  if (!made || !IsOwnFolder(*made)) {
    // mkdtemp writes the chosen name into this string and creates the folder with mode 0700.
    std::string pattern = own + "-XXXXXX";
    if (!mkdtemp(pattern.data())) return own;
    delete made;
    made = new std::string(pattern);
  }
  return *made;
}

}  // namespace

HRESULT PLXMakePath(const char* iFolder, const char* iName, char* oPath, std::size_t iPathSize) {
  if (!oPath || iPathSize == 0) return E_INVALIDARG;
  oPath[0] = '\0';
  if (!iFolder || !iName) return E_INVALIDARG;
  const std::string joined = Join(iFolder, iName);
  // The terminator needs a byte too: "/a" and "b" give "/a/b", which takes a buffer of 5. A path
  // that does not fit is refused, not cut, and oPath stays empty.
  if (joined.size() + 1 > iPathSize) return E_FAIL;
  std::memcpy(oPath, joined.c_str(), joined.size() + 1);
  return S_OK;
}

HRESULT PLXMakePath(const PLXUnicodeString& iFolder, const PLXUnicodeString& iName,
                    PLXUnicodeString& oPath) {
  const std::u16string& folder = iFolder.Data();
  std::u16string joined = folder;
  if (!folder.empty() && !IsSeparatorUnit(folder.back())) joined += u'/';
  joined += iName.Data();
  // Assigned last, after both inputs have been read, so oPath may be the same object as one of
  // them.
  oPath = PLXUnicodeString(std::move(joined));
  return S_OK;
}

HRESULT PLXSplitPathEx(const PLXUnicodeString& iPath, PLXUnicodeString* oFolder,
                       PLXUnicodeString* oFile) {
  const std::u16string& path = iPath.Data();
  if (path.empty()) return E_FAIL;
  const std::size_t last = path.find_last_of(u"\\/");
  if (last == std::u16string::npos) {
    if (oFolder) *oFolder = PLXUnicodeString();
    if (oFile) *oFile = iPath;
    return S_OK;
  }
  // A separator at the very start is kept as the root folder: "/a" splits into "/" and "a".
  // Elsewhere it is dropped: "x/y" gives "x" and "y", and "x/" gives "x" and an empty file name.
  const std::size_t folderLength = last == 0 ? 1 : last;
  if (oFolder) *oFolder = PLXUnicodeString(path.substr(0, folderLength));
  if (oFile) *oFile = PLXUnicodeString(path.substr(last + 1));
  return S_OK;
}

const char* PLXFindPath(const char* iFileName, const char* iFolderList) {
  thread_local std::string found;
  if (!iFileName || !*iFileName || !iFolderList) return nullptr;
  const std::string list = iFolderList;
  std::size_t start = 0;
  // Empty entries are skipped, so "a;;b" tries "a" and "b". After the last entry start is one past
  // the size, which ends the loop.
  while (start <= list.size()) {
    std::size_t end = list.find(';', start);
    if (end == std::string::npos) end = list.size();
    const std::string folder = list.substr(start, end - start);
    if (!folder.empty()) {
      std::string candidate = Join(folder, iFileName);
      // Only the existence test uses the converted path; the caller gets the folder as the list
      // spells it. The pointer holds until this thread's next successful search.
      if (Exists(plx_files::NativePath(candidate.c_str()))) {
        found = std::move(candidate);
        return found.c_str();
      }
    }
    start = end + 1;
  }
  return nullptr;
}

const char* PLXGetTempDirectory() {
  thread_local std::string folder;
  // PLXTemp wins over TMPDIR, and an empty value counts as unset. A folder named by either is used
  // as given, without a check that it exists.
  const char* value = PLXGetEnv("PLXTemp");
  if (!value || !*value) value = PLXGetEnv("TMPDIR");
  folder = value && *value ? std::string(value) : PrivateSystemTempFolder();
  // Callers can append a file name directly, as the result ends in a separator.
  if (!plx_files::IsSeparator(folder.back())) folder += '/';
  return folder.c_str();
}

HRESULT _PLXCreateDirectory(const char* iPath) {
  if (!iPath) return E_INVALIDARG;
  const std::string path = plx_files::NativePath(iPath);
  if (path.empty()) return E_FAIL;
  if (mkdir(path.c_str(), 0777) == 0) return S_OK;
  // A folder that was already there gives S_FALSE, so a caller can tell whether this call made it.
  // Anything else under that name is a failure.
  return errno == EEXIST && IsFolder(path) ? S_FALSE : E_FAIL;
}

HRESULT PLXCreateDirectoryR(const char* iPath) {
  if (!iPath) return E_INVALIDARG;
  const std::string path = plx_files::NativePath(iPath);
  if (path.empty()) return E_FAIL;
  // Create each folder on the way, from the outermost that is missing.
  for (std::size_t slash = path.find('/', 1); slash != std::string::npos;
       slash = path.find('/', slash + 1)) {
    const std::string prefix = path.substr(0, slash);
    // Doubled slashes are passed over: "a//b" yields the prefixes "a" and "a/", and the second is
    // skipped. EEXIST is accepted, since another process may create the same folder at the same
    // moment.
    if (prefix.back() != '/' && mkdir(prefix.c_str(), 0777) != 0 && errno != EEXIST) {
      return E_FAIL;
    }
  }
  if (mkdir(path.c_str(), 0777) != 0 && errno != EEXIST) return E_FAIL;
  // EEXIST above may have meant a plain file, so the result is checked.
  return IsFolder(path) ? S_OK : E_FAIL;
}

HRESULT PLXListDirectory(const char* iFolder, PLXListValPLXUnicodeString& ioNames) {
  if (!iFolder) return E_INVALIDARG;
  const std::string path = plx_files::NativePath(iFolder);
  DIR* folder = path.empty() ? nullptr : opendir(path.c_str());
  if (!folder) return E_FAIL;
  std::vector<std::string> names;
  while (const dirent* entry = readdir(folder)) {
    const char* name = entry->d_name;
    if (std::strcmp(name, ".") != 0 && std::strcmp(name, "..") != 0) names.emplace_back(name);
  }
  closedir(folder);
  // readdir gives no useful order, so the names are sorted by their bytes to make the result
  // repeatable.
  std::sort(names.begin(), names.end());
  for (const std::string& name : names) {
    PLXUnicodeString text;
    text.BuildFromUTF8(name.data(), name.size());
    // Names are added behind whatever ioNames already holds.
    ioNames.Append(text);
  }
  return S_OK;
}
