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
#include <vector>

#include "MRVSysScramblingFactory.h"
#include "QorutCommands.h"
#include "QorutInput.h"
#include "QorutScrambleCommands.h"

// Turns the bytes of one file into their scrambled or clear form and puts the result in another
// file. Both entry points call Run, which differs between them only in the direction, the wording
// and a closing note. Run reads the input whole, changes it in memory and replaces the output
// last, so a failure in an earlier step leaves OUT as it was and OUT may name the input.
const char* const QorutScrambleSummary = "writes a file in the platform's scrambled form";
const char* const QorutScrambleHelp =
    "usage: qorut scramble FILE OUT [--max-input BYTES]\n"
    "\n"
    "Writes the bytes of FILE, scrambled by the platform's scrambling service, to OUT. The\n"
    "scrambled file has the same length as FILE. Scrambling hides the content from a casual\n"
    "look; it is not encryption: anyone with the platform can unscramble it. The library's\n"
    "XML services read such files as they read plain XML files. OUT is replaced in one step;\n"
    "it may be FILE itself.\n"
    "\n" QORUT_MAX_INPUT_HELP("256M")
    "\n"
    "  qorut scramble settings.xml settings.xml.scr\n";
const char* const QorutUnscrambleSummary = "gives a scrambled file back in the clear";
const char* const QorutUnscrambleHelp =
    "usage: qorut unscramble FILE OUT [--max-input BYTES]\n"
    "\n"
    "Writes the bytes that \"qorut scramble\" turned into FILE to OUT. Any file can be\n"
    "unscrambled: one that was not scrambled comes out as other bytes of the same length, and\n"
    "a note on standard error says so when the result does not look like an XML document.\n"
    "OUT is replaced in one step; it may be FILE itself.\n"
    "\n" QORUT_MAX_INPUT_HELP("256M")
    "\n"
    "  qorut unscramble settings.xml.scr settings.xml\n";

namespace {

// Whether iBytes start as an XML document does: a byte-order mark, or "<" after blanks.
bool LooksLikeXML(const std::string& iBytes) {
  // The byte-order marks of UTF-8, UTF-16 little-endian and UTF-16 big-endian, in that order.
  static const std::string_view kMarks[] = {"\xEF\xBB\xBF", "\xFF\xFE", "\xFE\xFF"};
  for (std::string_view mark : kMarks) {
    // substr stops at the end of the text, so a file shorter than the mark compares unequal
    // instead of reading past its bytes.
    if (std::string_view(iBytes).substr(0, mark.size()) == mark) return true;
  }
  const std::size_t first = iBytes.find_first_not_of(" \t\r\n");
  return first != std::string::npos && iBytes[first] == '<';
}

int Run(std::string_view iCommand, bool iScramble, std::span<char* const> iArgs, std::ostream& oOut,
        std::ostream& oErr) {
  std::vector<std::string> operands;
  std::size_t limit = kQorutDefaultMaxFileInput;
  for (std::size_t i = 0; i < iArgs.size(); ++i) {
    // A negative result ends the command with the usage status, and zero means the argument is not
    // the size option and counts as an operand. The option may therefore stand before, between or
    // after the two file names.
    const int taken = QorutTakeMaxInput(iCommand, iArgs, i, limit, oErr);
    if (taken < 0) return kExitUsage;
    if (taken == 0) operands.emplace_back(iArgs[i]);
  }
  if (operands.size() != 2) return QorutUsageError(oErr, iCommand, "expects FILE and OUT");
  const std::string input = operands[0];
  const std::string output = operands[1];
  std::string bytes;
  std::string error;
  if (input.empty()) {
    oErr << "qorut " << iCommand << ": FILE is empty; it names the file to read\n";
    return kExitFailure;
  }
  if (!QorutReadWhole(input, limit, bytes, error)) {
    oErr << "qorut " << iCommand << ": " << error << "\n";
    return kExitFailure;
  }
  MRVSysScrambler* scrambler = nullptr;
  HRESULT result =
      MRVSysScramblingFactory::GetInstance(scrambler, MRVSysScramblingFactory::FileScrambling);
  const bool made = SUCCEEDED(result) && scrambler;
  if (made) {
    // The buffer is changed in place and keeps its size, which is why the output has the length of
    // the input. Both directions pass the same key; a different one here would not give the
    // original bytes back.
    result = iScramble ? scrambler->Scramble(bytes.data(), bytes.size(), MRVSysXMLScramblingKey)
                       : scrambler->Unscramble(bytes.data(), bytes.size(), MRVSysXMLScramblingKey);
  }
  // Deleted before the result is examined, so the failing and the succeeding path both free it;
  // deleting null does nothing.
  delete scrambler;
  if (!made || FAILED(result)) {
    oErr << "qorut " << iCommand << ": the scrambling service failed\n";
    return kExitFailure;
  }
  if (!QorutReplaceFile(output, bytes, error)) {
    oErr << "qorut " << iCommand << ": " << error << "\n";
    return kExitFailure;
  }
  oOut << (iScramble ? "scrambled " : "unscrambled ") << bytes.size()
       << (bytes.size() == 1 ? " byte" : " bytes") << " of " << input << " into " << output << "\n";
  // Only a hint: the output is already written and the status stays success. An empty result is
  // left out because it would fail the test although nothing is wrong with it.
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
