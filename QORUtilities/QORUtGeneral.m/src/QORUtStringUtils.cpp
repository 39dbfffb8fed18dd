#include "QORUtStringUtils.h"

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <utility>

#include "PLXListValPLXString.h"
#include "PLXListValPLXUnicodeString.h"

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
    brace |= Mask(unit == u'{') | Mask(unit == u'}');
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
PLXUnicodeString FormatByPasses(const PLXUnicodeString& iFormat,
                                const QORStringArg* const* iArgs, int iCount) {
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

PLXUnicodeString FormatArguments(const PLXUnicodeString& iFormat,
                                 const QORStringArg* const* iArgs, int iCount) {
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
