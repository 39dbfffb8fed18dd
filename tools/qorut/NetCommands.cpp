// qorut download, resolve and webfile: the library's HTTP download, its file providers and its
// web file helper from the command line.
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <fstream>
#include <iostream>
#include <ostream>
#include <sstream>
#include <string>
#include <string_view>

#include "PLXEnvironment.h"
#include "PLXFiles.h"
#include "PLXHttpClient.h"
#include "PLXPaths.h"
#include "PLXUnicodeString.h"
#include "QORUtCacheFileProvider.h"
#include "QORUtDirectoryFileProvider.h"
#include "QORUtHttpDownloadProgress.h"
#include "QORUtHttpServices.h"
#include "QORUtServerFileProvider.h"
#include "QORUtWebFileHelper.h"
#include "QorutCommands.h"
#include "QorutLoopbackFileServer.h"
#include "QorutNetCommands.h"

// Puts the library's download, file providers and web file helper behind one command each, and
// shows a download in the tour. Each command checks its arguments, calls the library, then prints
// a path on oOut or a reason on oErr. QorutRunDownload (with --to) and QorutTourDownload choose
// the target folder by setting PLXTemp for the whole process, which has to happen before the
// download call; only the tour puts the earlier value back. TerminalProgress draws the progress
// that DownloadFile reports, and the two Reporting providers decide what a cache miss means to
// QorutRunResolve.
const char* const QorutDownloadSummary =
    "fetches a file by http or https into the temporary folder";
const char* const QorutDownloadHelp =
    "usage: qorut download URL [--to DIR]\n"
    "\n"
    "Fetches URL (http:// or https:// only; redirects are followed to http or https) and\n"
    "stores the body in the platform's temporary folder (PLXTemp; with --to, in DIR) under the\n"
    "file name that ends the URL, its query and fragment left out. Prints the stored file's\n"
    "path. Only the status 200 is a success; any failure prints the library's message on\n"
    "standard error and exits with 1, and an earlier copy of the file stays as it was. On a\n"
    "terminal, standard error shows the bytes received, the rate and the time left.\n"
    "Timeouts, certificate authorities and proxies: see docs/platform-environment.md.\n"
    "\n"
    "  qorut download https://example.com/data.xml --to /tmp/in\n";

const char* const QorutResolveSummary =
    "resolves a file name with a directory, cache or server provider";
const char* const QorutResolveHelp =
    "usage: qorut resolve dir|cache|server DIR NAME\n"
    "\n"
    "Resolves NAME with a file provider set to DIR and prints the path, then whether a file is\n"
    "there:\n"
    "  dir     the path DIR/NAME, whatever is on disk;\n"
    "  cache   the same, in the cache directory DIR (created if it is missing); a file not in\n"
    "          the cache is reported missing (the library leaves fetching it to the libraries\n"
    "          that derive from the cache provider);\n"
    "  server  a cache in DIR under the temporary root: BLR_HNK_TMP, else PLXTemp, else the\n"
    "          platform's temporary folder.\n"
    "A NAME that is absolute or has a \"..\" part is refused (exit 1).\n";

const char* const QorutWebFileSummary =
    "stores a Base64 image in the web folder, or finds a file there";
const char* const QorutWebFileHelp =
    "usage: qorut webfile save-png FILE|-\n"
    "       qorut webfile resolve NAME\n"
    "\n"
    "save-png decodes the Base64 text in FILE (\"-\": standard input) and stores the bytes as a\n"
    "new QORWebTemp_WebUpload-<seconds>.png file in the web temporary folder (QORTemp beside\n"
    "PLXTemp); it prints the file's path. Text that is empty or not Base64 writes nothing and\n"
    "exits with 1.\n"
    "resolve prints the path of NAME in the web temporary folder, or exits with 1 when no such\n"
    "file is there.\n";

namespace {

// A megabyte is 1024 * 1024 bytes here: 1572864 bytes come out as "1.5 MB".
std::string Megabytes(std::int64_t iBytes) {
  char text[32];
  std::snprintf(text, sizeof text, "%.1f MB", static_cast<double>(iBytes) / (1024.0 * 1024.0));
  return text;
}

// A one-line bar on the terminal, redrawn at most ten times a second.
class TerminalProgress final : public QORUtHttpDownloadProgress {
 public:
  // The stream is kept by reference and has to outlive this object.
  explicit TerminalProgress(std::ostream& oErr) : _err(oErr) {}

  void OnProgress(std::int64_t iReceived, std::int64_t iTotal) override {
    const auto now = std::chrono::steady_clock::now();
    // The update that completes a known total is drawn despite the time limit below, so the bar
    // ends full. With a total of 0 or less the end cannot be recognized and done stays false.
    const bool done = iTotal > 0 && iReceived >= iTotal;
    if (!done && now - _shown < std::chrono::milliseconds(100)) return;
    _shown = now;
    // The rate is the average since this object was constructed, not the momentary speed, so the
    // object should be made just before the transfer starts. If no time has passed, the rate is 0
    // and the time left is omitted.
    const double seconds = std::chrono::duration<double>(now - _start).count();
    const double rate = seconds > 0 ? static_cast<double>(iReceived) / seconds : 0;
    // The line is composed in memory and written in one go, so that the terminal does not show it
    // half drawn.
    std::ostringstream line;
    line << "\r";
    if (iTotal > 0) {
      const int width = 30;
      // The division is done in floating point and the cast drops the fraction: 50 of 200 bytes
      // give 0.25 * 30 = 7.5, so 7 of the 30 cells are filled.
      const auto filled =
          static_cast<int>(static_cast<double>(iReceived) / static_cast<double>(iTotal) * width);
      line << "[" << std::string(static_cast<std::size_t>(filled), '#')
           << std::string(static_cast<std::size_t>(width - filled), '.') << "] "
           << Megabytes(iReceived) << " of " << Megabytes(iTotal);
    } else {
      line << Megabytes(iReceived);
    }
    line << "  " << Megabytes(static_cast<std::int64_t>(rate)) << "/s";
    if (iTotal > 0 && rate > 0) {
      // Remaining bytes over the average rate give whole seconds: 3000000 bytes at 40000 a second
      // are 75 seconds, shown as "1:15 left". Minutes are not split into hours.
      const auto left = static_cast<long long>(static_cast<double>(iTotal - iReceived) / rate);
      char time[32];
      std::snprintf(time, sizeof time, "  %lld:%02lld left", left / 60, left % 60);
      line << time;
    }
    // The carriage return moves the cursor but erases nothing, so these blanks cover the tail of a
    // slightly longer line drawn before.
    line << "   ";
    _err << line.str() << std::flush;
    _drawn = true;
  }

  // Ends the bar's line so that later output starts on a fresh one. Without a drawn update it
  // writes nothing, so it can be called whether or not the bar was in use.
  void Finish() {
    if (_drawn) _err << "\n" << std::flush;
  }

 private:
  std::ostream& _err;
  std::chrono::steady_clock::time_point _start = std::chrono::steady_clock::now();
  // Starts at the clock's epoch, normally long past, so that the first update is drawn at once.
  std::chrono::steady_clock::time_point _shown{};
  bool _drawn = false;
};

// A cache provider that only reports: a name not in the cache is missing.
class ReportingCacheProvider : public QORUtCacheFileProvider {
 public:
  // S_FALSE passes SUCCEEDED, so a miss is not an error, and the output path is left untouched.
  // QorutRunResolve finds out with its own check on disk whether the file is there.
  HRESULT ResolveMissingPath(const PLXUnicodeString&, PLXUnicodeString&) const override {
    return S_FALSE;
  }
};

// Answers a miss as ReportingCacheProvider does; it is a class of its own because the base class
// differs.
class ReportingServerProvider : public QORUtServerFileProvider {
 public:
  HRESULT ResolveMissingPath(const PLXUnicodeString&, PLXUnicodeString&) const override {
    return S_FALSE;
  }
};

// Reads the whole source into oText. False means that the file could not be opened; an empty
// source gives true and an empty text, which the caller has to reject itself.
bool ReadInput(const std::string& iSource, std::string& oText) {
  if (iSource == "-") {
    std::ostringstream text;
    text << std::cin.rdbuf();
    oText = text.str();
    return true;
  }
  std::ifstream file(iSource, std::ios::binary);
  if (!file) return false;
  std::ostringstream text;
  text << file.rdbuf();
  oText = text.str();
  return true;
}

}  // namespace

int QorutRunDownload(std::span<char* const> iArgs, std::ostream& oOut, std::ostream& oErr) {
  std::string url;
  std::string folder;
  for (std::size_t i = 0; i < iArgs.size(); ++i) {
    const std::string_view arg(iArgs[i]);
    if (arg == "--to") {
      if (i + 1 >= iArgs.size()) return QorutUsageError(oErr, "download", "--to needs a folder");
      // The increment takes the value after --to and keeps the loop from reading it as a URL. When
      // --to is repeated, the last folder wins.
      folder = iArgs[++i];
    } else if (url.empty() && !(arg.size() > 1 && arg[0] == '-')) {
      // Taken only while url is empty and the argument does not look like an option, so a second
      // URL or an unknown option such as -x falls to the usage error below.
      url = arg;
    } else {
      return QorutUsageError(oErr, "download", "expects one URL and at most --to DIR");
    }
  }
  if (url.empty()) return QorutUsageError(oErr, "download", "expects a URL");
  if (!folder.empty()) {
    PLXFileStatus status;
    // A missing path and a plain file both end here, before PLXTemp is changed.
    if (FAILED(PLXFileStat(folder.c_str(), &status, 0)) || !status.isDirectory) {
      oErr << "qorut download: " << folder << " is not a folder\n";
      return kExitFailure;
    }
    (void)PLXSetEnv("PLXTemp", folder.c_str());
  }
  PLXString reason;
  if (!PLXHttpClient::IsAvailable(&reason)) {
    oErr << "qorut download: " << reason.CastToCharPtr() << "\n";
    return kExitFailure;
  }

  TerminalProgress progress(oErr);
  // Both tests are needed: the address shows that oErr is the process's own standard error and not
  // a stream that a caller uses to collect text, and isatty shows that the descriptor has not been
  // redirected to a file or pipe.
  const bool onTerminal = &oErr == &std::cerr && isatty(STDERR_FILENO);
  PLXUnicodeString path;
  PLXUnicodeString message;
  const HRESULT result =
      QORUtHttpServices::DownloadFile(url.c_str(), path, message, onTerminal ? &progress : nullptr);
  // Called before the result is looked at, since an error message on the same stream would
  // otherwise continue the bar's line.
  progress.Finish();
  if (FAILED(result)) {
    oErr << "qorut download: " << QorutVisible(message) << "\n";
    return kExitFailure;
  }
  oOut << QorutShownPath(path) << "\n";
  return kExitSuccess;
}

int QorutRunResolve(std::span<char* const> iArgs, std::ostream& oOut, std::ostream& oErr) {
  if (iArgs.size() != 3)
    return QorutUsageError(oErr, "resolve", "expects dir|cache|server DIR NAME");
  const std::string_view kind(iArgs[0]);
  const PLXUnicodeString directory(iArgs[1]);
  const PLXUnicodeString name(iArgs[2]);
  QORUtDirectoryFileProvider* provider = nullptr;
  if (kind == "dir") {
    provider = new QORUtDirectoryFileProvider();
  } else if (kind == "cache") {
    provider = new ReportingCacheProvider();
  } else if (kind == "server") {
    provider = new ReportingServerProvider();
  } else {
    // No provider has been created on this path, so there is nothing to release.
    return QorutUsageError(oErr, "resolve", "the provider is dir, cache or server");
  }
  // The handle has to hold its own reference before the Release below gives up the one from new;
  // in the other order the object would be gone before its first use. From here on the handle
  // frees it on each return.
  QORIUtFileProvider_var handle(provider);
  provider->Release();
  // The directory has to be set before ResolvePath, which resolves the name against it.
  handle->SetDirectoryPath(directory);
  PLXUnicodeString path;
  const HRESULT result = handle->ResolvePath(name, path);
  if (result == E_INVALIDARG) {
    oErr << "qorut resolve: " << iArgs[2]
         << " is refused: a name that is absolute or has a \"..\" part would leave the "
            "directory\n";
    return kExitFailure;
  }
  // The disk is asked rather than the provider's result, so one test serves all three kinds: "dir"
  // yields a path whatever is there, and a cache miss comes back as S_FALSE. A missing file is an
  // answer, not a failure, and the status stays 0.
  const bool exists = SUCCEEDED(_PLXFileAccess(path.ConvertToUTF8().c_str(), 0, 0));
  oOut << QorutShownPath(path) << "\n" << (exists ? "exists" : "missing") << "\n";
  return kExitSuccess;
}

int QorutRunWebFile(std::span<char* const> iArgs, std::ostream& oOut, std::ostream& oErr) {
  if (iArgs.size() != 2)
    return QorutUsageError(oErr, "webfile", "expects save-png FILE|- or resolve NAME");
  const std::string_view action(iArgs[0]);
  if (action == "save-png") {
    std::string text;
    if (!ReadInput(iArgs[1], text)) {
      oErr << "qorut webfile: cannot read " << iArgs[1] << "\n";
      return kExitFailure;
    }
    // Text made only of blanks and line ends is caught here, so that empty input gets its own
    // message instead of the shared one below.
    if (text.find_first_not_of(" \t\r\n") == std::string::npos) {
      oErr << "qorut webfile: the text is empty; nothing was written\n";
      return kExitFailure;
    }
    const PLXUnicodeString name = QORUtWebFileHelper::SaveImageAsPng(text.c_str());
    // An empty name is the sole sign of failure and does not tell bad Base64 from a folder that
    // cannot be written, so the message names both.
    if (name.IsEmpty()) {
      oErr << "qorut webfile: the text is not Base64, or the file could not be written in "
           << QorutShownPath(QORUtWebFileHelper::GetTempFolder()) << "; nothing was written\n";
      return kExitFailure;
    }
    // The saved name comes back without its folder and the two are joined directly, which relies
    // on GetTempFolder ending in a separator.
    oOut << QorutShownPath(QORUtWebFileHelper::GetTempFolder() + name) << "\n";
    return kExitSuccess;
  }
  if (action == "resolve") {
    // Unlike SaveImageAsPng, this gives the path with its folder, so nothing is put in front when
    // it is printed.
    const PLXUnicodeString path = QORUtWebFileHelper::ResolveFile(iArgs[1]);
    if (path.IsEmpty()) {
      oErr << "qorut webfile: " << iArgs[1] << " is not in "
           << QorutShownPath(QORUtWebFileHelper::GetTempFolder()) << "\n";
      return kExitFailure;
    }
    oOut << QorutShownPath(path) << "\n";
    return kExitSuccess;
  }
  return QorutUsageError(oErr, "webfile", "the action is save-png or resolve");
}

// Downloads a small file from a server on the loopback interface, then requests a missing one of
// the same name to show that the stored copy survives a failed download.
void QorutTourDownload(std::ostream& oOut) {
  const char* temporary = PLXGetTempDirectory();
  // The process id keeps tours that run at the same time out of each other's folders.
  const std::string folder = std::string(temporary) + "qorut-tour-download-" +
                             std::to_string(static_cast<long long>(getpid()));
  if (FAILED(PLXCreateDirectoryR(folder.c_str()))) {
    oOut << "  (skipped: cannot make a folder in " << temporary << ")\n";
    return;
  }
  // The server has to live until both requests are done; as a local object it lasts to the end of
  // the function.
  QorutLoopbackFileServer server("tour.xml", "<tour step=\"download\"/>\n");
  if (!server.IsListening()) {
    oOut << "  (skipped: no loopback socket)\n";
    return;
  }
  char* previous = nullptr;
  // hadTemp decides at the end whether PLXTemp is set back or removed, and previous has to be kept
  // until then because the variable is overwritten next.
  const bool hadTemp = SUCCEEDED(PLXGetEnvValue("PLXTemp", &previous));
  (void)PLXSetEnv("PLXTemp", folder.c_str());

  PLXUnicodeString path;
  PLXUnicodeString message;
  const std::string good = server.Url("/tour.xml");
  if (SUCCEEDED(QORUtHttpServices::DownloadFile(good.c_str(), path, message))) {
    oOut << "  " << good << "\n    stored as " << QorutShownPath(path) << "\n";
  } else {
    oOut << "  " << good << "\n    failed: " << QorutVisible(message) << "\n";
  }
  // This URL ends in the same file name as the first, so a stored body would land on the same
  // file. The result goes to a separate variable, as path is still needed to find the first copy.
  const std::string missing = server.Url("/gone/tour.xml");
  PLXUnicodeString ignored;
  if (FAILED(QORUtHttpServices::DownloadFile(missing.c_str(), ignored, message))) {
    oOut << "  " << missing << "\n    " << QorutVisible(message) << "\n";
  }
  // Read only after the failed request, because the point is what that request left on disk.
  std::ifstream kept(path.ConvertToUTF8(), std::ios::binary);
  std::ostringstream content;
  content << kept.rdbuf();
  oOut << "    and the earlier copy is whole: " << QorutVisible(content.str().c_str()) << "\n";

  (void)_PLXDeleteFile(path.ConvertToUTF8().c_str());
  (void)rmdir(folder.c_str());
  // The file and then its folder were removed in that order, as rmdir takes only an empty folder.
  // PLXTemp must not go on naming that folder for whatever runs later in the process.
  if (hadTemp) {
    (void)PLXSetEnv("PLXTemp", previous);
  } else {
    (void)PLXUnsetEnv("PLXTemp");
  }
  // Freed last, because the restore above still reads it.
  PLXFreeEnvValue(previous);
}
