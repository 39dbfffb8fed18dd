#include "QORUtStringUtils.h"
#include "QORUtReportedSites.h"

#include <bit>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <string>
#include <string_view>
#include <utility>

#include "PLXDateTime.h"
#include "PLXListValPLXString.h"
#include "PLXListValPLXUnicodeString.h"
#include "PLXMsgCatalog.h"
#include "PLXUuid.h"
#include "QORUtAssert.h"

namespace {

constexpr int kMaxArguments = 7;

// What copied units may do to the placeholders around them: a surrogate, which the platform's
// string keeps exactly as it is, paired or not; a brace, which can make a placeholder. Sixteen-bit
// masks without branches, so that the copy runs on whole vectors of units.
struct UnitClass {
  std::uint16_t surrogate = 0;
  std::uint16_t brace = 0;
};

// All ones when iCondition holds, else zero.
inline std::uint16_t Mask(bool iCondition) {
  return static_cast<std::uint16_t>(-static_cast<std::uint16_t>(iCondition));
}

inline bool IsSurrogate(std::uint16_t iUnit) { return (iUnit & 0xF800u) == 0xD800u; }

// Copies iCount units from iFrom to oTo and notes their class in ioClass.
void CopyNoting(char16_t* oTo, const char16_t* iFrom, std::size_t iCount, UnitClass& ioClass) {
  std::uint16_t surrogate = ioClass.surrogate;
  std::uint16_t brace = ioClass.brace;
  for (std::size_t i = 0; i < iCount; ++i) {
    const std::uint16_t unit = iFrom[i];
    oTo[i] = unit;
    surrogate |= Mask(IsSurrogate(unit));
    brace |= static_cast<std::uint16_t>(Mask(unit == u'{') | Mask(unit == u'}'));
  }
  ioClass.surrogate = surrogate;
  ioClass.brace = brace;
}

bool HasSurrogate(std::u16string_view iText) {
  std::uint16_t surrogate = 0;
  for (const char16_t unit : iText) surrogate |= Mask(IsSurrogate(unit));
  return surrogate != 0;
}

// False for the argument texts that, without a brace of their own, can still form a placeholder
// with the units around them: the empty text joins its neighbours ("{{0}1}" becomes "{1}"), a
// single digit completes the braces around it ("{{0}}" becomes "{5}").
bool CanStandAlone(std::u16string_view iText) {
  if (iText.empty()) return false;
  return !(iText.size() == 1 && iText[0] >= u'0' && iText[0] < u'0' + kMaxArguments);
}

// The replacement passes as they are defined: for i = 0 to n-1, every "{i}" of the current
// text is replaced by argument i. Used when a text holds surrogates, which the platform's
// string must keep exactly as they are, paired or not.
PLXUnicodeString FormatByReplacing(const PLXUnicodeString& iFormat,
                                   const QORStringArg* const* iArgs, int iCount) {
  PLXUnicodeString result(iFormat);
  char16_t placeholder[] = u"{0}";
  for (int i = 0; i < iCount; ++i) {
    placeholder[1] = static_cast<char16_t>(u'0' + i);
    result.ReplaceAll(PLXUnicodeString(placeholder), iArgs[i]->Get());
  }
  return result;
}

// The same passes on plain code units, skipping a pass whose placeholder is absent and reusing
// two buffers. Texts with surrogates go through the platform's own passes.
PLXUnicodeString FormatByPasses(const PLXUnicodeString& iFormat, const QORStringArg* const* iArgs,
                                int iCount) {
  bool surrogates = HasSurrogate(iFormat.Data());
  for (int i = 0; i < iCount; ++i) surrogates = surrogates || HasSurrogate(iArgs[i]->Get().Data());
  if (surrogates) return FormatByReplacing(iFormat, iArgs, iCount);

  std::u16string current(iFormat.Data());
  std::u16string next;
  char16_t placeholder[3] = {u'{', u'0', u'}'};
  for (int i = 0; i < iCount; ++i) {
    placeholder[1] = static_cast<char16_t>(u'0' + i);
    const std::u16string_view text(current);
    std::size_t found = text.find(placeholder, 0, 3);
    if (found == std::u16string_view::npos) continue;
    const std::u16string& argument = iArgs[i]->Get().Data();
    next.clear();
    std::size_t copied = 0;
    do {
      next.append(text.substr(copied, found - copied));
      next.append(argument);
      copied = found + 3;
      found = text.find(placeholder, copied, 3);
    } while (found != std::u16string_view::npos);
    next.append(text.substr(copied));
    current.swap(next);
  }
  // No surrogate anywhere, so the string takes the units unchanged.
  return PLXUnicodeString(std::move(current));
}

// Where the format holds placeholders that a single copy replaces; a format with more of them
// than this goes through the passes.
constexpr int kMaxPlaceholders = 16;

struct Placeholder {
  std::size_t position;
  unsigned int digit;
};

PLXUnicodeString FormatArguments(const PLXUnicodeString& iFormat, const QORStringArg* const* iArgs,
                                 int iCount) {
  const std::u16string_view format(iFormat.Data());
  const unsigned int count = static_cast<unsigned int>(iCount);

  // The placeholders of the format, and the length of the text once they are replaced.
  Placeholder placeholders[kMaxPlaceholders];
  int found = 0;
  std::size_t length = format.size();
  if (format.size() >= 3) {
    const char16_t* const units = format.data();
    // A placeholder needs three units; none starts in the last two.
    const std::size_t last = format.size() - 2;
    for (std::size_t pos = 0; pos < last; ++pos) {
      if (units[pos] != u'{' || units[pos + 2] != u'}') continue;
      const unsigned int digit = static_cast<unsigned int>(units[pos + 1]) - u'0';
      if (digit >= count) continue;
      if (found == kMaxPlaceholders) return FormatByPasses(iFormat, iArgs, iCount);
      placeholders[found++] = {pos, digit};
      length = length - 3 + iArgs[digit]->Get().Data().size();
      pos += 2;
    }
  }
  if (found == 0) return iFormat;

  // When no argument that goes in can hold or form a placeholder, no pass makes or breaks one
  // for a later pass, and the passes come down to replacing each placeholder of the format in
  // one left-to-right copy. The copy notes whether that holds; when it does not, the passes run.
  std::u16string result(length, u'\0');
  char16_t* out = result.data();
  UnitClass formatClass;
  UnitClass argumentClass;
  bool standAlone = true;
  std::size_t copied = 0;
  for (int k = 0; k < found; ++k) {
    const std::u16string& argument = iArgs[placeholders[k].digit]->Get().Data();
    const std::size_t literal = placeholders[k].position - copied;
    CopyNoting(out, format.data() + copied, literal, formatClass);
    out += literal;
    CopyNoting(out, argument.data(), argument.size(), argumentClass);
    out += argument.size();
    standAlone = standAlone && CanStandAlone(argument);
    copied = placeholders[k].position + 3;
  }
  CopyNoting(out, format.data() + copied, format.size() - copied, formatClass);

  if (formatClass.surrogate != 0 || argumentClass.surrogate != 0) {
    return FormatByReplacing(iFormat, iArgs, iCount);
  }
  if (!standAlone || argumentClass.brace != 0) return FormatByPasses(iFormat, iArgs, iCount);
  // No surrogate anywhere, so the string takes the units unchanged.
  return PLXUnicodeString(std::move(result));
}

// Appends the fields of iText between the occurrences of iSeparator, which iFind locates.
template <class Text, class List, class Find>
void SplitText(const Text& iText, const Text& iSeparator, List& ioFields, Find iFind) {
  const long long length = iText.GetLengthInChar();
  const long long separatorLength = iSeparator.GetLengthInChar();
  if (separatorLength == 0) {
    // Every position would match without moving on: the text stays in one piece.
    ioFields.Append(iText);
    return;
  }
  long long start = 0;
  do {
    const int found = iFind(iText, iSeparator, static_cast<int>(start));
    const long long end = found < 0 ? length : found;
    ioFields.Append(iText.SubString(static_cast<int>(start), static_cast<int>(end - start)));
    start = end + separatorLength;
  } while (start <= length);
}

}  // namespace

PLXUnicodeString QORUtStringUtils::Format(const PLXUnicodeString& iFormat,
                                          const QORStringArg& iArg0) {
  const QORStringArg* const args[] = {&iArg0};
  return FormatArguments(iFormat, args, 1);
}

PLXUnicodeString QORUtStringUtils::Format(const PLXUnicodeString& iFormat,
                                          const QORStringArg& iArg0, const QORStringArg& iArg1) {
  const QORStringArg* const args[] = {&iArg0, &iArg1};
  return FormatArguments(iFormat, args, 2);
}

PLXUnicodeString QORUtStringUtils::Format(const PLXUnicodeString& iFormat,
                                          const QORStringArg& iArg0, const QORStringArg& iArg1,
                                          const QORStringArg& iArg2) {
  const QORStringArg* const args[] = {&iArg0, &iArg1, &iArg2};
  return FormatArguments(iFormat, args, 3);
}

PLXUnicodeString QORUtStringUtils::Format(const PLXUnicodeString& iFormat,
                                          const QORStringArg& iArg0, const QORStringArg& iArg1,
                                          const QORStringArg& iArg2, const QORStringArg& iArg3) {
  const QORStringArg* const args[] = {&iArg0, &iArg1, &iArg2, &iArg3};
  return FormatArguments(iFormat, args, 4);
}

PLXUnicodeString QORUtStringUtils::Format(const PLXUnicodeString& iFormat,
                                          const QORStringArg& iArg0, const QORStringArg& iArg1,
                                          const QORStringArg& iArg2, const QORStringArg& iArg3,
                                          const QORStringArg& iArg4) {
  const QORStringArg* const args[] = {&iArg0, &iArg1, &iArg2, &iArg3, &iArg4};
  return FormatArguments(iFormat, args, 5);
}

PLXUnicodeString QORUtStringUtils::Format(const PLXUnicodeString& iFormat,
                                          const QORStringArg& iArg0, const QORStringArg& iArg1,
                                          const QORStringArg& iArg2, const QORStringArg& iArg3,
                                          const QORStringArg& iArg4, const QORStringArg& iArg5) {
  const QORStringArg* const args[] = {&iArg0, &iArg1, &iArg2, &iArg3, &iArg4, &iArg5};
  return FormatArguments(iFormat, args, 6);
}

PLXUnicodeString QORUtStringUtils::Format(const PLXUnicodeString& iFormat,
                                          const QORStringArg& iArg0, const QORStringArg& iArg1,
                                          const QORStringArg& iArg2, const QORStringArg& iArg3,
                                          const QORStringArg& iArg4, const QORStringArg& iArg5,
                                          const QORStringArg& iArg6) {
  const QORStringArg* const args[] = {&iArg0, &iArg1, &iArg2, &iArg3, &iArg4, &iArg5, &iArg6};
  static_assert(sizeof(args) / sizeof(args[0]) == kMaxArguments);
  return FormatArguments(iFormat, args, 7);
}

void QORUtStringUtils::Split(const PLXString& iText, const PLXString& iSeparator,
                             PLXListValPLXString& ioFields) {
  SplitText(iText, iSeparator, ioFields,
            [](const PLXString& iIn, const PLXString& iSub, int iStart) {
              return iIn.FindPosition(iSub, iStart);
            });
}

void QORUtStringUtils::Split(const PLXUnicodeString& iText, const PLXUnicodeString& iSeparator,
                             PLXListValPLXUnicodeString& ioFields) {
  SplitText(iText, iSeparator, ioFields,
            [](const PLXUnicodeString& iIn, const PLXUnicodeString& iSub, int iStart) {
              return iIn.SearchSubString(iSub, iStart, PLXSearchModeForward);
            });
}

namespace {

inline bool IsDigitUnit(char16_t iUnit) { return iUnit >= u'0' && iUnit <= u'9'; }

// The catalog message key of a key: "<catalog>.<key>".
PLXString CatalogMessageKey(const PLXString& iCatalog, const PLXString& iKey) {
  return iCatalog + "." + iKey;
}

// The order of the numbers that two digit runs write: negative, zero or positive. Runs of any
// length compare by their exact value, leading zeros aside ("007" equals "7"). Within the range
// of an int this is the order of the numbers the platform's "%d" reading gives; beyond it that
// reading has no defined result, and the value still decides.
int CompareDigitRuns(const char16_t* iA, const char16_t* iEndA, const char16_t* iB,
                     const char16_t* iEndB) noexcept {
  while (iA != iEndA && *iA == u'0') ++iA;
  while (iB != iEndB && *iB == u'0') ++iB;
  const std::ptrdiff_t lengthA = iEndA - iA;
  const std::ptrdiff_t lengthB = iEndB - iB;
  if (lengthA != lengthB) return lengthA < lengthB ? -1 : 1;
  for (; iA != iEndA; ++iA, ++iB) {
    if (*iA != *iB) return *iA < *iB ? -1 : 1;
  }
  return 0;
}

// The end of the run that starts at iBegin: the first unit of the other class, or iEnd.
const char16_t* RunEnd(const char16_t* iBegin, const char16_t* iEnd) noexcept {
  const bool digit = IsDigitUnit(*iBegin);
  const char16_t* end = iBegin + 1;
  while (end != iEnd && IsDigitUnit(*end) == digit) ++end;
  return end;
}

// Code-unit order of two runs, as the platform's string less-than orders them.
bool RunLess(const char16_t* iA, std::size_t iSizeA, const char16_t* iB,
             std::size_t iSizeB) noexcept {
  const std::size_t common = iSizeA < iSizeB ? iSizeA : iSizeB;
  for (std::size_t i = 0; i < common; ++i) {
    if (iA[i] != iB[i]) return iA[i] < iB[i];
  }
  return iSizeA < iSizeB;
}

// The length of the common prefix of two unit sequences, compared four units at a time.
std::size_t CommonPrefix(const char16_t* iA, const char16_t* iB, std::size_t iCount) noexcept {
  std::size_t i = 0;
  for (; i + 4 <= iCount; i += 4) {
    std::uint64_t blockA = 0;
    std::uint64_t blockB = 0;
    std::memcpy(&blockA, iA + i, sizeof blockA);
    std::memcpy(&blockB, iB + i, sizeof blockB);
    if (blockA != blockB) {
      // The first differing unit of the block: units lie in memory order, so on a
      // little-endian machine the lowest differing bit tells which one.
      if constexpr (std::endian::native == std::endian::little) {
        return i + static_cast<std::size_t>(std::countr_zero(blockA ^ blockB)) / 16;
      }
      break;
    }
  }
  while (i < iCount && iA[i] == iB[i]) ++i;
  return i;
}

// Compares the runs of two names from iStart, where both names are at the start of a run of
// the same class and everything before is equal: the order of object names on the rest.
bool RunsLessFrom(const char16_t* iA, std::size_t iSizeA, const char16_t* iB, std::size_t iSizeB,
                  std::size_t iStart) noexcept {
  const char16_t* runA = iA + iStart;
  const char16_t* runB = iB + iStart;
  const char16_t* const lastA = iA + iSizeA;
  const char16_t* const lastB = iB + iSizeB;
  while (runA != lastA && runB != lastB) {
    const char16_t* nextA = RunEnd(runA, lastA);
    const char16_t* nextB = RunEnd(runB, lastB);
    const auto lengthA = static_cast<std::size_t>(nextA - runA);
    const auto lengthB = static_cast<std::size_t>(nextB - runB);
    const bool digitsA = IsDigitUnit(*runA);
    const bool digitsB = IsDigitUnit(*runB);
    if (digitsA && digitsB) {
      const int order = CompareDigitRuns(runA, nextA, runB, nextB);
      if (order != 0) return order < 0;
    } else if (digitsA || digitsB || lengthA != lengthB ||
               std::memcmp(runA, runB, lengthA * sizeof(char16_t)) != 0) {
      return RunLess(runA, lengthA, runB, lengthB);
    }
    runA = nextA;
    runB = nextB;
  }
  // Every run of the shorter name matched: the name with fewer runs comes first.
  return runA == lastA && runB != lastB;
}

// The names agree up to iSame, where one of them, or both, ends.
[[gnu::noinline]] bool ShorterNameLess(const char16_t* iA, std::size_t iSizeA, const char16_t* iB,
                                       std::size_t iSizeB, std::size_t iSame) noexcept {
  if (iSame == iSizeA && iSame == iSizeB) return false;
  // After a text run, or at the start, the name that ends has the shorter text run or fewer
  // runs. After digits, the longer name goes on with the same digit run only when it has a
  // digit here; then the numbers decide.
  const bool digitBefore = iSame > 0 && IsDigitUnit(iA[iSame - 1]);
  const char16_t* longer = iSame == iSizeA ? iB : iA;
  if (!digitBefore || !IsDigitUnit(longer[iSame])) return iSame == iSizeA;
  std::size_t start = iSame;
  while (start > 0 && IsDigitUnit(iA[start - 1])) --start;
  return RunsLessFrom(iA, iSizeA, iB, iSizeB, start);
}

// The names agree up to iSame, and at least one of them has a digit there that continues the
// run of digits before it (iDigitBefore) or starts one beside a digit of the other name. Both
// texts end with a null unit, as the platform's strings do, which ends every run of digits.
inline bool DigitRunLess(const char16_t* iA, std::size_t iSizeA, const char16_t* iB,
                         std::size_t iSizeB, std::size_t iSame, bool iDigitBefore) noexcept {
  // When the digits both runs share hold one that is not zero, the runs have equally many
  // significant digits up to iSame: the run that goes on longer is the larger number, and runs
  // of one length differ first where the names do. Otherwise leading zeros may count.
  if (iDigitBefore ? iA[iSame - 1] == u'0' : (iA[iSame] == u'0' || iB[iSame] == u'0')) {
    std::size_t start = iSame;
    while (start > 0 && IsDigitUnit(iA[start - 1])) --start;
    std::size_t firstNonZero = start;
    while (firstNonZero < iSame && iA[firstNonZero] == u'0') ++firstNonZero;
    if (firstNonZero == iSame) return RunsLessFrom(iA, iSizeA, iB, iSizeB, start);
  }
  std::size_t i = iSame;
  while (IsDigitUnit(iA[i]) && IsDigitUnit(iB[i])) ++i;
  const bool longerA = IsDigitUnit(iA[i]);
  const bool longerB = IsDigitUnit(iB[i]);
  if (longerA != longerB) return longerB;
  return iA[iSame] < iB[iSame];
}

}  // namespace

PLXUnicodeString QORUtStringUtils::FormatCatalogString(PLXString iCatalog, PLXString iKey,
                                                       PLXUnicodeString iParameter) {
  return PLXMsgCatalog::BuildMessage(iCatalog, CatalogMessageKey(iCatalog, iKey), &iParameter, 1,
                                     PLXUnicodeString("Unknown"), nullptr);
}

PLXUnicodeString QORUtStringUtils::GetCatalogString(PLXString iCatalog, PLXString iKey) {
  return PLXMsgCatalog::BuildMessage(iCatalog, CatalogMessageKey(iCatalog, iKey), nullptr, 0,
                                     PLXUnicodeString(), nullptr);
}

bool QORUtStringUtils::ConvertToInt(const PLXUnicodeString& iText, int& oValue) {
  int value = 0;
  if (iText.ConvertToNum(&value, "%d") < 0) return false;
  oValue = value;
  return true;
}

bool QORUtStringUtils::ConvertToDouble(const PLXUnicodeString& iText, double& oValue) {
  double value = 0.0;
  if (iText.ConvertToNum(&value, "%le") < 0) return false;
  oValue = value;
  return true;
}

bool QORUtStringUtils::ConvertToPLXTime(const PLXUnicodeString& iStr, PLXTime& oTime) {
  if (iStr.IsEmpty()) {
    QORUT_ASSERT_AT(!iStr.IsEmpty(), "QORUtStringUtils::ConvertToPLXTime iStr is empty",
                    QORUtStringUtilsSourceFile, __LINE__);
    return false;
  }
  const PLXUnicodeString text(iStr);
  std::int32_t count = -1;
  if (text.ConvertToNum(&count, "%d") != 1) return false;
  oTime = PLXTime(static_cast<std::int64_t>(count));
  return oTime.GetStatus() == PLXTime::StatusValid;
}

bool QORUtStringUtils::IsNumeric(const PLXUnicodeString& iText) {
  const int length = iText.GetLengthInChar();
  bool digitSeen = false;
  int points = 0;
  for (int i = 0; i < length; ++i) {
    const PLXUnicodeChar c = iText[i];
    if (c == PLXUnicodeChar('-')) {
      if (i > 0) return false;
    } else if (c == PLXUnicodeChar('.')) {
      if (++points > 1) return false;
    } else if (c >= PLXUnicodeChar('0') && c <= PLXUnicodeChar('9')) {
      digitSeen = true;
    } else {
      break;
    }
  }
  return digitSeen;
}

bool QORUtStringUtils::EndsWith(const PLXUnicodeString& iText, PLXUnicodeString iSuffix,
                                bool iIgnoreCase) {
  const int length = iText.GetLengthInChar();
  const int suffixLength = iSuffix.GetLengthInChar();
  if (suffixLength > length) return false;
  const int comparison =
      iText.SubString(length - suffixLength, suffixLength).CompareIgnoringCase(iSuffix);
  if (comparison == PLXUnicodeString::CaseIdentical) return true;
  return iIgnoreCase && comparison == PLXUnicodeString::CaseOnlyDiffers;
}

PLXUnicodeString QORUtStringUtils::ExtractExtension(PLXUnicodeString& ioPath) {
  const int point = ioPath.SearchSubString(PLXUnicodeString("."), 0, PLXSearchModeBackward);
  if (point < 0) return PLXUnicodeString();
  return ioPath.SubString(point + 1, ioPath.GetLengthInChar() - point - 1);
}

void QORUtStringUtils::SplitStringWithNumbers(const PLXUnicodeString& iText,
                                              PLXListValPLXUnicodeString& ioRuns) {
  const int length = iText.GetLengthInChar();
  bool digitRun = false;
  int start = 0;
  for (int i = 0; i < length; ++i) {
    const bool digit = IsDigitUnit(iText[i].GetValue());
    if (digit == digitRun) continue;
    digitRun = digit;
    if (i > start) {
      ioRuns.Append(iText.SubString(start, i - start));
      start = i;
    }
  }
  ioRuns.Append(iText.SubString(start, length - start));
}

PLXUnicodeString QORUtStringUtils::StripWhitespace(PLXStripMode iMode,
                                                   const PLXUnicodeString& iText) {
  PLXUnicodeString result(iText);
  for (const int code : {32, 9, 13, 10}) result.Strip(iMode, PLXUnicodeChar(code));
  return result;
}

void QORUtStringUtils::UUIDToHexString(PLXUuid& iUuid, PLXUnicodeString& oText) {
  static constexpr char kDigits[] = "0123456789ABCDEF";
  unsigned char bytes[PLXUuid::mByteCount];
  iUuid.get(bytes);
  char text[2 * PLXUuid::mByteCount];
  for (int i = 0; i < PLXUuid::mByteCount; ++i) {
    text[2 * i] = kDigits[bytes[i] >> 4];
    text[2 * i + 1] = kDigits[bytes[i] & 0x0F];
  }
  oText = PLXUnicodeString(text, static_cast<int>(sizeof text));
}

bool QORUtStringUtils::LessForObjectName::operator()(const PLXUnicodeString& iA,
                                                     const PLXUnicodeString& iB) const noexcept {
  const char16_t* a = iA.Data().data();
  const char16_t* b = iB.Data().data();
  const std::size_t sizeA = iA.Data().size();
  const std::size_t sizeB = iB.Data().size();
  const std::size_t same = CommonPrefix(a, b, sizeA < sizeB ? sizeA : sizeB);
  // The runs that end before the first difference are the same in both names and compare
  // equal, as texts and as numbers; most names are decided by the units around the difference.
  if (same == sizeA || same == sizeB) return ShorterNameLess(a, sizeA, b, sizeB, same);
  const bool digitA = IsDigitUnit(a[same]);
  const bool digitB = IsDigitUnit(b[same]);
  // Texts on both sides: the text runs differ there, or, after equal digit runs, the next runs
  // start there and differ in their first unit.
  if (!digitA && !digitB) return a[same] < b[same];
  const bool digitBefore = same > 0 && IsDigitUnit(a[same - 1]);
  if (!digitBefore && digitA != digitB) {
    // At the start both first runs begin here and compare as texts; further on, the text run
    // that stops here is a prefix of the other.
    return same == 0 ? a[same] < b[same] : digitA;
  }
  return DigitRunLess(a, sizeA, b, sizeB, same, digitBefore);
}
