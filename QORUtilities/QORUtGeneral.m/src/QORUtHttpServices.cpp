#include "QORUtHttpServices.h"

#include <cstdint>
#include <string>

#include "PLXFiles.h"
#include "PLXHttpClient.h"
#include "PLXPaths.h"
#include "PLXUnicodeString.h"
#include "PLXUuid.h"
#include "QORUtHttpDownloadProgress.h"

namespace {

constexpr const char* kNoCacheHeader = "Cache-control: no-cache\r\n";
constexpr unsigned int kHeaderModifiers = 0x40000000;
// The longest name a Linux file system takes.
constexpr std::size_t kMaxFileNameBytes = 255;

int HexValue(char iChar) {
  if (iChar >= '0' && iChar <= '9') return iChar - '0';
  if (iChar >= 'a' && iChar <= 'f') return iChar - 'a' + 10;
  if (iChar >= 'A' && iChar <= 'F') return iChar - 'A' + 10;
  return -1;
}

// iText with every "%XX" replaced by its byte; a "%" without two hex digits stays as it is.
std::string PercentDecoded(const std::string& iText) {
  std::string decoded;
  decoded.reserve(iText.size());
  for (std::size_t i = 0; i < iText.size(); ++i) {
    if (iText[i] == '%' && i + 2 < iText.size()) {
      const int high = HexValue(iText[i + 1]);
      const int low = HexValue(iText[i + 2]);
      if (high >= 0 && low >= 0) {
        decoded += static_cast<char>(high * 16 + low);
        i += 2;
        continue;
      }
    }
    decoded += iText[i];
  }
  return decoded;
}

bool IsUsableFileName(const std::string& iName) {
  if (iName.empty() || iName == "." || iName == "..") return false;
  for (char c : iName) {
    const auto byte = static_cast<unsigned char>(c);
    if (byte < 0x20 || byte == 0x7f || c == '/' || c == '\\') return false;
  }
  return true;
}

PLXUnicodeString Decimal(long long iValue) {
  PLXUnicodeString text;
  text.BuildFromNum(iValue, "%lld");
  return text;
}

// Takes the body of a download: into a new file beside the target, created only once the
// response is known to be the awaited "200", so that nothing is written for an error answer.
class TemporaryFileSink final : public PLXHttpBodySink {
 public:
  TemporaryFileSink(PLXHttpClient& iClient, std::string iTargetPath,
                    QORUtHttpDownloadProgress* ioProgress)
      : _client(iClient), _targetPath(std::move(iTargetPath)), _progress(ioProgress) {}
  TemporaryFileSink(const TemporaryFileSink&) = delete;
  TemporaryFileSink& operator=(const TemporaryFileSink&) = delete;
  // Whatever was not committed is removed.
  ~TemporaryFileSink() override { Discard(); }

  bool Write(const void* iData, std::size_t iSize) override {
    if (!_descriptor) {
      PLXString status;
      unsigned int length = 0;
      unsigned int index = 0;
      if (FAILED(
              _client.GetResponseHeaders(status, length, index, PLXHttpQueryStatusCode, nullptr)) ||
          status.Data() != "200") {
        wrongStatus = true;
        return false;
      }
      if (!Create()) {
        createFailed = true;
        return false;
      }
      PLXString contentLength;
      unsigned int contentLengthSize = 0;
      index = 0;
      long long total = -1;
      if (FAILED(_client.GetResponseHeaders(contentLength, contentLengthSize, index,
                                            PLXHttpQueryCustom, "Content-Length")) ||
          PLXUnicodeString(contentLength.CastToCharPtr()).ConvertToNum(&total, "%lld") != 1)
        total = -1;
      _total = total;
    }
    std::size_t written = 0;
    if (FAILED(PLXFWrite(_descriptor, iData, iSize, &written)) || written != iSize) {
      writeFailed = true;
      return false;
    }
    _received += static_cast<std::int64_t>(iSize);
    if (_progress) _progress->OnProgress(_received, _total);
    return true;
  }

  // Closes the file (creating it when no byte came) and renames it over the target.
  // The result says which step failed, if any.
  enum class Commit { Done, CreateFailed, WriteFailed, ReplaceFailed };
  Commit CommitToTarget() {
    if (!_descriptor && !Create()) return Commit::CreateFailed;
    const HRESULT closed = PLXFClose(_descriptor);
    _descriptor = 0;
    if (FAILED(closed)) return Commit::WriteFailed;
    (void)PLXSetDefaultFilePermissions(_temporaryPath.c_str());
    if (FAILED(PLXRenameFile(_temporaryPath.c_str(), _targetPath.c_str())))
      return Commit::ReplaceFailed;
    _temporaryPath.clear();
    return Commit::Done;
  }

  bool wrongStatus = false;
  bool createFailed = false;
  bool writeFailed = false;

 private:
  // A hidden, never-used name beside the target (whatever the target's length): the rename
  // stays on one file system.
  bool Create() {
    const std::size_t slash = _targetPath.find_last_of("/\\");
    const std::string folder =
        slash == std::string::npos ? std::string() : _targetPath.substr(0, slash + 1);
    for (int attempt = 0; attempt < 8; ++attempt) {
      std::string candidate = folder + ".download-" + PLXUuid::Generate().ToText() + ".part";
      if (SUCCEEDED(PLXFOpenExclusive(candidate.c_str(), &_descriptor))) {
        _temporaryPath = std::move(candidate);
        return true;
      }
    }
    return false;
  }

  void Discard() {
    if (_descriptor) (void)PLXFClose(_descriptor);
    _descriptor = 0;
    if (!_temporaryPath.empty()) (void)_PLXDeleteFile(_temporaryPath.c_str());
    _temporaryPath.clear();
  }

  PLXHttpClient& _client;
  std::string _targetPath;
  std::string _temporaryPath;
  unsigned int _descriptor = 0;
  QORUtHttpDownloadProgress* _progress;
  std::int64_t _received = 0;
  std::int64_t _total = -1;
};

}  // namespace

HRESULT QORUtHttpServices::GetFileNameFromUrl(const PLXUnicodeString& iUrl, PLXUnicodeString& oName,
                                              PLXUnicodeString& oMessage) {
  // The query and the fragment are not part of the path, and may hold separators themselves.
  std::string url = iUrl.ConvertToUTF8();
  const std::size_t suffix = url.find_first_of("?#");
  if (suffix != std::string::npos) url.erase(suffix);
  PLXUnicodeString folder;
  PLXUnicodeString file;
  const HRESULT split = PLXSplitPathEx(PLXUnicodeString(url.c_str()), &folder, &file);
  if (FAILED(split)) {
    oMessage = "Failed to split URL";
    return split;
  }
  const std::string name = PercentDecoded(file.ConvertToUTF8());
  if (name.size() > kMaxFileNameBytes) {
    oMessage = "Failed to split URL: its file name is too long";
    return E_INVALIDARG;
  }
  if (!IsUsableFileName(name)) {
    oMessage = "Failed to split URL: it does not end in a usable file name";
    return E_INVALIDARG;
  }
  oName = PLXUnicodeString(name.c_str());
  return S_OK;
}

QORUtHttpDownloadProgress::~QORUtHttpDownloadProgress() = default;

HRESULT QORUtHttpServices::DownloadFile(const PLXUnicodeString& iUrl, PLXUnicodeString& oLocalPath,
                                        PLXUnicodeString& oMessage) {
  return DownloadFile(iUrl, oLocalPath, oMessage, nullptr);
}

HRESULT QORUtHttpServices::DownloadFile(const PLXUnicodeString& iUrl, PLXUnicodeString& oLocalPath,
                                        PLXUnicodeString& oMessage,
                                        QORUtHttpDownloadProgress* ioProgress) {
  PLXUnicodeString name;
  const HRESULT named = GetFileNameFromUrl(iUrl, name, oMessage);
  if (FAILED(named)) return named;
  const std::string target = std::string(PLXGetTempDirectory()) + name.ConvertToUTF8();
  const PLXUnicodeString targetText(target.c_str());

  // An earlier copy stays until the new one is complete; a folder in its place, or a file
  // that is read-only, is not replaced at all.
  PLXFileStatus status;
  if (SUCCEEDED(PLXFileStat(target.c_str(), &status, 1)) &&
      (status.isDirectory || (SUCCEEDED(_PLXFileAccess(target.c_str(), 0, 0)) &&
                              FAILED(_PLXFileAccess(target.c_str(), 2, 0))))) {
    oMessage = "Failed to delete existing file from temp directory";
    return HRESULT{-1};
  }

  PLXHttpClient client(PLXUnicodeString(), 1, 1);
  (void)client.AddRequestHeaders(kNoCacheHeader, kHeaderModifiers);
  TemporaryFileSink sink(client, target, ioProgress);
  std::int64_t length = 0;
  int redirects = 0;
  const int code = client.Get(iUrl.ConvertToUTF8().c_str(), 1, sink, length, redirects);

  PLXString statusText;
  unsigned int statusLength = 0;
  unsigned int index = 0;
  const bool hasStatus = SUCCEEDED(
      client.GetResponseHeaders(statusText, statusLength, index, PLXHttpQueryStatusCode, nullptr));
  if (sink.createFailed) {
    oMessage = "Failed to create file " + targetText;
    return E_FAIL;
  }
  if (sink.writeFailed) {
    oMessage = "Failed to write file " + targetText;
    return E_FAIL;
  }
  if (code != 0 && !sink.wrongStatus) {
    oMessage = "Failed to download file, code = " + Decimal(code);
    return E_FAIL;
  }
  // Only the exact status "200" is a success: not "2000", not a redirect that was not followed.
  // An error status is named even when its answer has no body.
  if (hasStatus && statusText.Data() != "200") {
    oMessage = "Failed to download file, code = " + PLXUnicodeString(statusText.CastToCharPtr());
    return E_FAIL;
  }
  if (!hasStatus || length == 0) {
    oMessage = "No response from server";
    return E_FAIL;
  }
  switch (sink.CommitToTarget()) {
    case TemporaryFileSink::Commit::Done:
      break;
    case TemporaryFileSink::Commit::CreateFailed:
      oMessage = "Failed to create file " + targetText;
      return E_FAIL;
    case TemporaryFileSink::Commit::WriteFailed:
      oMessage = "Failed to write file " + targetText;
      return E_FAIL;
    case TemporaryFileSink::Commit::ReplaceFailed:
      oMessage = "Failed to delete existing file from temp directory";
      return HRESULT{-1};
  }
  oLocalPath = targetText;
  return S_OK;
}
