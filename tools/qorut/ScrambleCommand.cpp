// qorut scramble and qorut unscramble: write a file in the platform's scrambled form, or give a
// scrambled file back in the clear, through the platform's scrambling service.
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <ostream>
#include <string>
#include <string_view>

#include "MRVSysScramblingFactory.h"
#include "QorutCommands.h"
#include "QorutScrambleCommands.h"

const char* const QorutScrambleSummary = "writes a file in the platform's scrambled form";
const char* const QorutScrambleHelp =
    "usage: qorut scramble FILE OUT\n"
    "\n"
    "Writes the bytes of FILE, scrambled by the platform's scrambling service, to OUT. The\n"
    "scrambled file has the same length as FILE. Scrambling hides the content from a casual\n"
    "look; it is not encryption: anyone with the platform can unscramble it. The library's\n"
    "XML services read such files as they read plain XML files. OUT is replaced in one step;\n"
    "it may be FILE itself.\n"
    "\n"
    "  qorut scramble settings.xml settings.xml.scr\n";
const char* const QorutUnscrambleSummary = "gives a scrambled file back in the clear";
const char* const QorutUnscrambleHelp =
    "usage: qorut unscramble FILE OUT\n"
    "\n"
    "Writes the bytes that \"qorut scramble\" turned into FILE to OUT. Any file can be\n"
    "unscrambled: one that was not scrambled comes out as other bytes of the same length, and\n"
    "a note on standard error says so when the result does not look like an XML document.\n"
    "OUT is replaced in one step; it may be FILE itself.\n"
    "\n"
    "  qorut unscramble settings.xml.scr settings.xml\n";

namespace {

std::string Reason() { return std::strerror(errno); }

// Reads the whole file at iPath; false with a message on oError.
bool ReadAll(const std::string& iPath, std::string& oBytes, std::string& oError) {
  const int descriptor = ::open(iPath.c_str(), O_RDONLY | O_CLOEXEC);
  if (descriptor < 0) {
    oError = "cannot open " + iPath + ": " + Reason();
    return false;
  }
  struct stat status {};
  if (::fstat(descriptor, &status) == 0 && S_ISDIR(status.st_mode)) {
    ::close(descriptor);
    oError = iPath + " is a folder";
    return false;
  }
  std::string bytes;
  char buffer[65536];
  for (;;) {
    const ssize_t count = ::read(descriptor, buffer, sizeof buffer);
    if (count < 0 && errno == EINTR) continue;
    if (count < 0) {
      oError = "cannot read " + iPath + ": " + Reason();
      ::close(descriptor);
      return false;
    }
    if (count == 0) break;
    bytes.append(buffer, static_cast<std::size_t>(count));
  }
  ::close(descriptor);
  oBytes = std::move(bytes);
  return true;
}

// The permission bits of a new file: read and write for all, less the process's mask.
mode_t NewFileMode() {
  const mode_t mask = ::umask(022);
  ::umask(mask);
  return 0666 & ~mask;
}

// Writes iBytes to iPath through a new file beside it that then takes its place, so that iPath
// is either the old file or the whole new one; false with a message on oError.
bool ReplaceFile(const std::string& iPath, const std::string& iBytes, std::string& oError) {
  std::string temporary = iPath + ".XXXXXX";
  const int descriptor = ::mkstemp(temporary.data());
  if (descriptor < 0) {
    oError = "cannot write " + iPath + ": " + Reason();
    return false;
  }
  bool written = ::fchmod(descriptor, NewFileMode()) == 0;
  for (std::size_t done = 0; written && done < iBytes.size();) {
    const ssize_t count = ::write(descriptor, iBytes.data() + done, iBytes.size() - done);
    if (count < 0 && errno == EINTR) continue;
    written = count > 0;
    if (written) done += static_cast<std::size_t>(count);
  }
  if (!written) oError = "cannot write " + iPath + ": " + Reason();
  if (::close(descriptor) != 0 && written) {
    oError = "cannot write " + iPath + ": " + Reason();
    written = false;
  }
  if (written && std::rename(temporary.c_str(), iPath.c_str()) != 0) {
    oError = "cannot write " + iPath + ": " + Reason();
    written = false;
  }
  if (!written) ::unlink(temporary.c_str());
  return written;
}

// Whether iBytes start as an XML document does: a byte-order mark, or "<" after blanks.
bool LooksLikeXML(const std::string& iBytes) {
  static const std::string_view kMarks[] = {"\xEF\xBB\xBF", "\xFF\xFE", "\xFE\xFF"};
  for (std::string_view mark : kMarks) {
    if (std::string_view(iBytes).substr(0, mark.size()) == mark) return true;
  }
  const std::size_t first = iBytes.find_first_not_of(" \t\r\n");
  return first != std::string::npos && iBytes[first] == '<';
}

int Run(std::string_view iCommand, bool iScramble, std::span<char* const> iArgs, std::ostream& oOut,
        std::ostream& oErr) {
  if (iArgs.size() != 2) return QorutUsageError(oErr, iCommand, "expects FILE and OUT");
  const std::string input = iArgs[0];
  const std::string output = iArgs[1];
  std::string bytes;
  std::string error;
  if (!ReadAll(input, bytes, error)) {
    oErr << "qorut " << iCommand << ": " << error << "\n";
    return kExitFailure;
  }
  MRVSysScrambler* scrambler = nullptr;
  HRESULT result =
      MRVSysScramblingFactory::GetInstance(scrambler, MRVSysScramblingFactory::FileScrambling);
  const bool made = SUCCEEDED(result) && scrambler;
  if (made) {
    result = iScramble ? scrambler->Scramble(bytes.data(), bytes.size(), MRVSysXMLScramblingKey)
                       : scrambler->Unscramble(bytes.data(), bytes.size(), MRVSysXMLScramblingKey);
  }
  delete scrambler;
  if (!made || FAILED(result)) {
    oErr << "qorut " << iCommand << ": the scrambling service failed\n";
    return kExitFailure;
  }
  if (!ReplaceFile(output, bytes, error)) {
    oErr << "qorut " << iCommand << ": " << error << "\n";
    return kExitFailure;
  }
  oOut << (iScramble ? "scrambled " : "unscrambled ") << bytes.size()
       << (bytes.size() == 1 ? " byte" : " bytes") << " of " << input << " into " << output << "\n";
  if (!iScramble && !bytes.empty() && !LooksLikeXML(bytes)) {
    oErr << "qorut unscramble: note: the result does not look like an XML document; " << input
         << " may not have been scrambled\n";
  }
  return kExitSuccess;
}

}  // namespace

int QorutRunScramble(std::span<char* const> iArgs, std::ostream& oOut, std::ostream& oErr) {
  return Run("scramble", true, iArgs, oOut, oErr);
}

int QorutRunUnscramble(std::span<char* const> iArgs, std::ostream& oOut, std::ostream& oErr) {
  return Run("unscramble", false, iArgs, oOut, oErr);
}
