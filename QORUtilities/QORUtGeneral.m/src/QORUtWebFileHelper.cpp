#include "QORUtWebFileHelper.h"

#include <atomic>
#include <cstdlib>
#include <ctime>
#include <memory>
#include <string>

#include "PLXCodePage.h"
#include "PLXEnvironment.h"
#include "PLXFiles.h"
#include "PLXPaths.h"
#include "QORUtFileProvider.h"

namespace {

// True while this process has not yet created the web temporary folder.
std::atomic<bool> mTempFolderToCreate{true};

constexpr int kUniqueNameAttempts = 1000;

long long SecondsSince1970() { return static_cast<long long>(std::time(nullptr)); }

// "QORWebTemp_" + stem + "-" + iSeconds + extension.
PLXUnicodeString WebTempName(const PLXUnicodeString& iName, long long iSeconds) {
  const int dot = iName.SearchSubString(".");
  const PLXUnicodeString stem = dot < 0 ? iName : iName.SubString(0, dot);
  const PLXUnicodeString extension =
      dot < 0 ? PLXUnicodeString() : iName.SubString(dot, iName.GetLengthInChar() - dot);
  PLXUnicodeString seconds;
  seconds.BuildFromNum(iSeconds, "%lld");
  return "QORWebTemp_" + stem + "-" + seconds + extension;
}

}  // namespace

QORUtWebFileHelper::QORUtWebFileHelper() = default;

QORUtWebFileHelper::~QORUtWebFileHelper() = default;

PLXUnicodeString QORUtWebFileHelper::GetTempFolder() {
  PLXUnicodeString folder;
  char* value = nullptr;
  if (SUCCEEDED(PLXGetEnvValue("PLXTemp", &value)) && value && *value) {
    folder = PLXUnicodeString(value);
    folder.ReplaceAll("PLXTemp", "QORTemp/");
  } else {
    folder = PLXUnicodeString(PLXGetTempDirectory()) + "QORTemp/";
  }
  std::free(value);
  const int length = folder.GetLengthInChar();
  if (folder[length - 1] != '/' && folder[length - 1] != '\\') folder += "/";
  if (mTempFolderToCreate.exchange(false)) {
    (void)PLXCreateDirectoryR(folder.ConvertToUTF8().c_str());
  }
  return folder;
}

PLXUnicodeString QORUtWebFileHelper::GetTempFileNameW(const PLXUnicodeString& iName) {
  if (!QORUtFileProvider::IsContainedName(iName)) return PLXUnicodeString();
  return WebTempName(iName, SecondsSince1970());
}

PLXUnicodeString QORUtWebFileHelper::SaveImageAsPng(const char* iBase64) {
  const PLXUnicodeString defaultName("WebUpload.png");
  if (!iBase64 || !*iBase64) return GetTempFileNameW(defaultName);

  unsigned char* bytes = nullptr;
  std::size_t count = 0;
  if (FAILED(PLXCodePage::ConvertFromBase64(iBase64, bytes, count))) {
    delete[] bytes;
    return PLXUnicodeString();
  }
  const std::unique_ptr<unsigned char[]> decoded(bytes);

  // The name keeps its shape; when a file of the same second is already there, the next
  // seconds are tried, so that two saves never share a file.
  // The folder is made on the first call of GetTempFolder only; one removed since (or a
  // PLXTemp changed since) is made again rather than losing the image.
  const PLXUnicodeString folder = GetTempFolder();
  (void)PLXCreateDirectoryR(folder.ConvertToUTF8().c_str());
  const long long now = SecondsSince1970();
  for (int attempt = 0; attempt < kUniqueNameAttempts; ++attempt) {
    const PLXUnicodeString name = WebTempName(defaultName, now + attempt);
    const std::string path = (folder + name).ConvertToUTF8();
    unsigned int descriptor = 0;
    if (FAILED(PLXFOpenExclusive(path.c_str(), &descriptor))) {
      if (SUCCEEDED(_PLXFileAccess(path.c_str(), 0, 0))) continue;
      PLXFileStatus status;
      if (SUCCEEDED(PLXFileStat(path.c_str(), &status, 1))) continue;  // a dangling link
      return PLXUnicodeString();
    }
    std::size_t written = 0;
    const bool wrote =
        count == 0 ||
        (SUCCEEDED(PLXFWrite(descriptor, decoded.get(), count, &written)) && written == count);
    const bool closed = SUCCEEDED(PLXFClose(descriptor));
    if (!wrote || !closed) {
      (void)_PLXDeleteFile(path.c_str());
      return PLXUnicodeString();
    }
    (void)PLXSetDefaultFilePermissions(path.c_str());
    return name;
  }
  return PLXUnicodeString();
}

PLXUnicodeString QORUtWebFileHelper::ResolveFile(const PLXUnicodeString& iName) {
  if (iName.IsEmpty() || !QORUtFileProvider::IsContainedName(iName)) return PLXUnicodeString();
  const PLXUnicodeString folder = GetTempFolder();
  if (!PLXFindPath(iName.ConvertToUTF8().c_str(), folder.ConvertToUTF8().c_str())) {
    return PLXUnicodeString();
  }
  return folder + iName;
}
