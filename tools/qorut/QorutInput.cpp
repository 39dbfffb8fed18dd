/*
 * Turns a size option into a byte limit, reads a whole input under such a limit and replaces an
 * output file. QorutTakeMaxInput recognises the option in both spellings and leaves the number to
 * QorutParseSize; the limit it stores has the form that QorutReadWhole takes. The limit and the
 * bytes read reach the caller's variables only on success, while a failure comes back as a result
 * value with a message for the user.
 */
#include "QorutInput.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <limits>
#include <ostream>

#include "PLXFileReplace.h"
#include "QorutCommands.h"

namespace {

std::string Reason(int iError) { return std::strerror(iError); }

std::string TooLarge(const std::string& iName, std::size_t iLimit) {
  return iName + " is larger than the limit of " + std::to_string(iLimit) +
         " bytes; --max-input raises it";
}

}  // namespace

// The suffix becomes a shift applied after the digits: "16M" is read as 16, then 16 << 20 =
// 16777216. Signs, spaces and decimal points are refused, as only digits may remain.
std::optional<std::size_t> QorutParseSize(std::string_view iText) {
  if (iText.empty()) return std::nullopt;
  unsigned shift = 0;
  switch (iText.back()) {
    case 'K':
    case 'k':
      shift = 10;
      break;
    case 'M':
    case 'm':
      shift = 20;
      break;
    case 'G':
    case 'g':
      shift = 30;
      break;
    default:
      break;
  }
  if (shift != 0) iText.remove_suffix(1);
  // A suffix alone, such as "K", has no digits and is refused rather than read as 0.
  if (iText.empty()) return std::nullopt;
  std::size_t value = 0;
  for (const char c : iText) {
    if (c < '0' || c > '9') return std::nullopt;
    const auto digit = static_cast<std::size_t>(c - '0');
    // Tested before the multiplication, because unsigned arithmetic would wrap silently and let a
    // huge number pass as a small one.
    if (value > (std::numeric_limits<std::size_t>::max() - digit) / 10) return std::nullopt;
    value = value * 10 + digit;
  }
  // The shift would drop high bits in the same silent way.
  if (value > (std::numeric_limits<std::size_t>::max() >> shift)) return std::nullopt;
  return value << shift;
}

int QorutTakeMaxInput(std::string_view iCommand, std::span<char* const> iArgs, std::size_t& ioIndex,
                      std::size_t& oLimit, std::ostream& oErr) {
  const std::string_view arg(iArgs[ioIndex]);
  std::string_view value;
  if (arg == "--max-input") {
    if (ioIndex + 1 >= iArgs.size()) {
      QorutUsageError(oErr, iCommand, "--max-input needs a size");
      return -1;
    }
    // The index stops on the value itself, so a loop that steps by one goes on to the next
    // argument.
    value = iArgs[++ioIndex];
  } else if (arg.starts_with("--max-input=")) {
    value = arg.substr(std::string_view("--max-input=").size());
  } else {
    return 0;
  }
  const std::optional<std::size_t> size = QorutParseSize(value);
  if (!size) {
    QorutUsageError(
        oErr, iCommand,
        "--max-input takes a number of bytes, with K, M or G, not '" + std::string(value) + "'");
    return -1;
  }
  oLimit = *size;
  return 1;
}

bool QorutReadWhole(const std::string& iPath, std::size_t iLimit, std::string& oBytes,
                    std::string& oError) {
  const bool standardInput = iPath.empty();
  const std::string name = standardInput ? std::string("standard input") : iPath;
  int descriptor = STDIN_FILENO;
  if (!standardInput) {
    descriptor = ::open(iPath.c_str(), O_RDONLY | O_CLOEXEC);
    if (descriptor < 0) {
      oError = "cannot open " + iPath + ": " + Reason(errno);
      return false;
    }
  }
  // Every error after the open leaves through here, so the descriptor is not leaked; standard
  // input was not opened here and stays open.
  auto Fail = [&](const std::string& iMessage) {
    if (!standardInput) ::close(descriptor);
    oError = iMessage;
    return false;
  };
  struct stat status {};
  if (::fstat(descriptor, &status) != 0)
    return Fail(standardInput ? "standard input is closed" : "cannot read " + name);
  if (S_ISDIR(status.st_mode)) return Fail(name + " is a folder");
  if (standardInput && ::isatty(descriptor))
    return Fail("standard input is a terminal; give the input through a pipe or a file");
  // A regular file can be refused by its size before any read. Pipes give no such size and a file
  // may grow, so the loop checks again.
  if (S_ISREG(status.st_mode) && static_cast<std::size_t>(status.st_size) > iLimit)
    return Fail(TooLarge(name, iLimit));
  std::string bytes;
  char buffer[65536];
  for (;;) {
    const ssize_t count = ::read(descriptor, buffer, sizeof buffer);
    if (count < 0 && errno == EINTR) continue;
    if (count < 0) return Fail("cannot read " + name + ": " + Reason(errno));
    if (count == 0) break;
    // The subtraction cannot wrap, since bytes never holds more than iLimit. An input of exactly
    // iLimit bytes is accepted.
    if (static_cast<std::size_t>(count) > iLimit - bytes.size())
      return Fail(TooLarge(name, iLimit));
    bytes.append(buffer, static_cast<std::size_t>(count));
  }
  if (!standardInput) ::close(descriptor);
  oBytes = std::move(bytes);
  return true;
}

bool QorutReplaceFile(const std::string& iPath, std::string_view iBytes, std::string& oError) {
  int error = 0;
  if (SUCCEEDED(PLXReplaceFile(iPath.c_str(), iBytes.data(), iBytes.size(), nullptr, &error)))
    return true;
  oError = "cannot write " + iPath + ": " + Reason(error) + " (the file is left as it was)";
  return false;
}
