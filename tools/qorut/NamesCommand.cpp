// qorut names, qorut uuid, qorut message and the tour's step on object names: the library's
// order of object names, its UUID text and its catalog messages.
#include <algorithm>
#include <iostream>
#include <ostream>
#include <sstream>
#include <string>
#include <string_view>
#include <vector>

#include "PLXEnvironment.h"
#include "PLXMsgCatalog.h"
#include "PLXString.h"
#include "PLXUnicodeString.h"
#include "PLXUuid.h"
#include "QORUtStringUtils.h"
#include "QorutCommands.h"
#include "QorutInput.h"
#include "QorutNamesCommands.h"

// Sorts names read from the standard input, prints new UUIDs, looks up catalog messages and shows
// the sorting in the tour. QorutRunNames reads the whole input within a byte limit and passes it
// as a stream to QorutSortNames, which splits it with ReadNames and prints the names in the
// library's order; TourObjectNames applies the same comparison to a fixed list. QorutRunMessage
// lets MessageFits bound the size of a message with a parameter before the library builds it.
const char* const QorutNamesSummary = "sorts object names so that numbers compare as numbers";
const char* const QorutNamesHelp =
    "usage: qorut names [--max-input BYTES] < FILE\n"
    "\n"
    "Reads object names from the standard input, one a line, and prints them in the order\n"
    "the library gives object names: names are compared run by run, a run of digits against\n"
    "a run of digits by the number it writes, other runs by their characters, so that Part2\n"
    "comes before Part10 and Part before Part1. Letter case counts (\"PART1\" before\n"
    "\"Part1\"). Names that differ only in leading zeros (a01, a1) are equivalent and keep\n"
    "their input order. Empty lines are skipped; a carriage return at the end of a line is\n"
    "dropped. Input that is not UTF-8 is printed with U+FFFD in place of the bad bytes, and\n"
    "control characters in a name (a NUL byte, a tab) as \\r, \\t or \\xHH. A folder, a\n"
    "terminal or a closed standard input is an error (status 1).\n"
    "\n" QORUT_MAX_INPUT_HELP("16M")
    "\n"
    "  printf 'Part10\\nPart2\\nPart\\n' | qorut names     prints  Part  Part2  Part10\n";

const char* const QorutUuidSummary = "prints a new UUID as the library writes it";
const char* const QorutUuidHelp =
    "usage: qorut uuid\n"
    "\n"
    "Prints a new random UUID (version 4) as the library writes UUIDs: its 16 bytes in\n"
    "order as 32 upper-case hexadecimal digits, without braces or hyphens.\n";

const char* const QorutMessageSummary = "prints a message of a message catalog";
const char* const QorutMessageHelp =
    "usage: qorut message CATALOG KEY [PARAMETER]\n"
    "\n"
    "Prints the message KEY of the message catalog CATALOG, as the library asks for it\n"
    "(the message key CATALOG.KEY), with PARAMETER put in for its first parameter \"%1\".\n"
    "Catalogs are the files CATALOG.plxmsg in the folders of the environment variable\n"
    "PLXMsgCatalogPath (separated by \";\" or \":\"); docs/message-catalogs.md describes them.\n"
    "When no catalog holds the message, the library's default is printed (\"Unknown\" with a\n"
    "PARAMETER, an empty line without), a note goes to the standard error and the exit\n"
    "status is 1. A message that would be longer than 16777216 (16 Mi) characters is refused\n"
    "with status 1 before it is built.\n"
    "\n"
    "  PLXMsgCatalogPath=./catalogs qorut message Errors FileMissing part.step\n";

namespace {

// Splits the stream at line feeds, keeping input order and duplicates. A last line without a line
// feed still counts as a name.
std::vector<PLXUnicodeString> ReadNames(std::istream& iIn) {
  std::vector<PLXUnicodeString> names;
  std::string line;
  while (std::getline(iIn, line)) {
    // getline leaves the carriage return of a CRLF ending in the line. One is dropped, and this
    // comes before the empty test so that a line holding only "\r" is skipped too.
    if (!line.empty() && line.back() == '\r') line.pop_back();
    if (line.empty()) continue;
    // The length is passed along so that a NUL byte inside the line stays part of the name instead
    // of ending it.
    names.emplace_back(line.c_str(), static_cast<int>(line.size()));
  }
  return names;
}

// Whether the message with iParameter put in stays within kQorutMaxMessageLength: its text
// without parameters, and each "%1" or "%{1}" in it counted as the parameter, bound it.
bool MessageFits(const PLXString& iCatalog, const PLXString& iKey,
                 const PLXUnicodeString& iParameter) {
  // Fetched without a parameter, so the placeholders are still in the text and can be counted.
  const PLXUnicodeString message = QORUtStringUtils::GetCatalogString(iCatalog, iKey);
  const std::u16string& text = message.Data();
  std::size_t places = 0;
  // The search resumes one unit after each percent sign, so none is passed over: "%%1" counts one
  // place, and "%10" counts as well because only the first digit is compared. Counting a place too
  // many merely makes the bound stricter.
  for (std::size_t at = text.find(u'%'); at != std::u16string::npos; at = text.find(u'%', at + 1)) {
    const std::u16string_view rest = std::u16string_view(text).substr(at + 1);
    if (rest.starts_with(u"1") || rest.starts_with(u"{1}")) ++places;
  }
  const std::size_t size = iParameter.Data().size();
  // This test has to precede the subtraction below, which is unsigned and would wrap to a huge
  // value for a longer text.
  if (text.size() > kQorutMaxMessageLength) return false;
  // Dividing rather than multiplying places by size avoids overflow, and size == 0 is tested first
  // to avoid a division by zero. With a limit of 100, a text of 40 and a parameter of 25, (100 -
  // 40) / 25 is 2, so two places pass and three are refused. The placeholders' own length stays
  // counted in the text.
  return size == 0 || places <= (kQorutMaxMessageLength - text.size()) / size;
}

}  // namespace

int QorutSortNames(std::istream& iIn, std::ostream& oOut) {
  std::vector<PLXUnicodeString> names = ReadNames(iIn);
  // The comparison treats names such as a01 and a1 as equivalent; a stable sort keeps them in
  // input order, which std::sort does not promise.
  std::stable_sort(names.begin(), names.end(), QORUtStringUtils::LessForObjectName());
  for (const PLXUnicodeString& name : names) oOut << QorutVisible(name) << '\n';
  return kExitSuccess;
}

int QorutRunNames(std::span<char* const> iArgs, std::ostream& oOut, std::ostream& oErr) {
  std::size_t limit = kQorutDefaultMaxLineInput;
  for (std::size_t i = 0; i < iArgs.size(); ++i) {
    // A negative result ends the command with the usage status and 0 marks an argument that is not
    // the option; a positive one goes on to the next argument.
    const int taken = QorutTakeMaxInput("names", iArgs, i, limit, oErr);
    if (taken < 0) return kExitUsage;
    if (taken == 0)
      return QorutUsageError(oErr, "names",
                             "takes no arguments but --max-input; it reads the names from the "
                             "standard input");
  }
  std::string bytes;
  std::string error;
  // The whole input is in memory before the first name is printed, so a failed read gives an error
  // and no partial list.
  if (!QorutReadWhole("", limit, bytes, error)) {
    oErr << "qorut names: " << error << "\n";
    return kExitFailure;
  }
  // Moving the bytes into the stream spares a second copy of an input that may be large.
  std::istringstream in(std::move(bytes));
  return QorutSortNames(in, oOut);
}

int QorutRunUuid(std::span<char* const> iArgs, std::ostream& oOut, std::ostream& oErr) {
  if (!iArgs.empty()) return QorutUsageError(oErr, "uuid", "takes no arguments");
  PLXUuid uuid = PLXUuid::Generate();
  PLXUnicodeString text;
  QORUtStringUtils::UUIDToHexString(uuid, text);
  oOut << text.ConvertToUTF8() << '\n';
  return kExitSuccess;
}

int QorutRunMessage(std::span<char* const> iArgs, std::ostream& oOut, std::ostream& oErr) {
  // Only a leading "--" is dropped; a later one is taken as the key or the parameter.
  if (!iArgs.empty() && std::string_view(iArgs[0]) == "--") iArgs = iArgs.subspan(1);
  if (iArgs.size() < 2 || iArgs.size() > 3) {
    return QorutUsageError(oErr, "message", "expects a catalog, a key and at most one parameter");
  }
  const PLXString catalog(iArgs[0]);
  const PLXString key(iArgs[1]);
  // The bound is checked before FormatCatalogString runs, because the size can multiply there:
  // each place takes a full copy of the parameter.
  if (iArgs.size() == 3 && !MessageFits(catalog, key, PLXUnicodeString(iArgs[2]))) {
    oErr << "qorut message: the message would be longer than " << kQorutMaxMessageLength
         << " characters; it is not built\n";
    return kExitFailure;
  }
  const PLXUnicodeString message =
      iArgs.size() == 3
          ? QORUtStringUtils::FormatCatalogString(catalog, key, PLXUnicodeString(iArgs[2]))
          : QORUtStringUtils::GetCatalogString(catalog, key);
  oOut << message.ConvertToUTF8() << '\n';
  // The text is already printed at this point, so the output holds the library's default even when
  // the status is a failure. Catalog Errors and key FileMissing are looked up as
  // "Errors.FileMissing".
  if (PLXMsgCatalog::HasMessage(catalog, catalog + "." + key)) return kExitSuccess;
  const char* path = PLXGetEnv(PLXMsgCatalog::mSearchPathVariable);
  oErr << "qorut message: no catalog on the search path holds the message " << catalog << "." << key
       << " (" << PLXMsgCatalog::mSearchPathVariable << "=" << (path ? path : "<unset>") << ")\n";
  return kExitFailure;
}

void TourObjectNames(std::ostream& oOut) {
  std::vector<PLXUnicodeString> names = {"Part10", "Pad2", "Part2",     "Body.10", "Part1",
                                         "Body.3", "Part", "Sketch 7b", "Pad10",   "Sketch 7a"};
  // The copy is taken before either sort, so both orders start from the same list.
  std::vector<PLXUnicodeString> plain = names;
  // Without a comparator the elements' own operator< decides: Part10 comes before Part2 because
  // '1' is less than '2' in the fifth place.
  std::sort(plain.begin(), plain.end());
  std::stable_sort(names.begin(), names.end(), QORUtStringUtils::LessForObjectName());
  oOut << "  Part names sorted as plain text put Part10 before Part2:\n   ";
  for (const PLXUnicodeString& name : plain) oOut << " [" << name << "]";
  oOut << "\n  LessForObjectName compares the numbers in names as numbers\n"
          "  (\"qorut names\" sorts names from the standard input this way):\n   ";
  for (const PLXUnicodeString& name : names) oOut << " [" << name << "]";
  oOut << "\n";
}
