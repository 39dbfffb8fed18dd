// Arbitrary bytes cut by Split, in both forms: the fields joined with the separator give the
// text back, there is one field more than the separator occurs (left to right, without overlap),
// and what the list held before stays in front. An empty separator gives the whole text.
//
// Input: one control byte (bits 0-2: separator length 0 to 7; bit 3: the Unicode form reads the
// bytes as raw UTF-16 code units instead of UTF-8), the separator, then the text.
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "PLXListValPLXString.h"
#include "PLXListValPLXUnicodeString.h"
#include "PLXString.h"
#include "PLXUnicodeString.h"
#include "QORUtStringUtils.h"

namespace {

void Check(bool iCondition) {
  if (!iCondition) std::abort();
}

PLXUnicodeString FromUnits(const std::uint8_t* iData, std::size_t iSize) {
  PLXUnicodeString text;
  for (std::size_t i = 0; i + 1 < iSize; i += 2) {
    text.Append(PLXUnicodeChar(static_cast<char16_t>(iData[i] | (iData[i + 1] << 8))));
  }
  return text;
}

template <class View>
int Occurrences(View iText, View iSeparator) {
  if (iSeparator.empty()) return 0;
  int count = 0;
  for (std::size_t at = iText.find(iSeparator); at != View::npos;
       at = iText.find(iSeparator, at + iSeparator.size())) {
    ++count;
  }
  return count;
}

template <class Text, class List, class View>
void CheckSplit(const Text& iText, const Text& iSeparator, View iTextUnits, View iSeparatorUnits) {
  List fields;
  const Text kept("kept");
  fields.Append(kept);
  QORUtStringUtils::Split(iText, iSeparator, fields);
  Check(fields.Size() == Occurrences(iTextUnits, iSeparatorUnits) + 2);
  Check(fields[1] == kept);
  Text joined = fields[2];
  for (int i = 3; i <= fields.Size(); ++i) {
    Check(fields[i].GetLengthInChar() <= iText.GetLengthInChar());
    joined.Append(iSeparator);
    joined.Append(fields[i]);
  }
  Check(joined == iText);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* iData, std::size_t iSize) {
  if (iSize == 0) return 0;
  const std::size_t separatorLength = std::min<std::size_t>(iData[0] & 0x07, iSize - 1);
  const bool rawUnits = (iData[0] & 0x08) != 0;
  const std::uint8_t* separator = iData + 1;
  const std::uint8_t* text = separator + separatorLength;
  const std::size_t textLength = iSize - 1 - separatorLength;

  const PLXString narrowText(reinterpret_cast<const char*>(text), static_cast<int>(textLength));
  const PLXString narrowSeparator(reinterpret_cast<const char*>(separator),
                                  static_cast<int>(separatorLength));
  CheckSplit<PLXString, PLXListValPLXString>(narrowText, narrowSeparator,
                                             std::string_view(narrowText.Data()),
                                             std::string_view(narrowSeparator.Data()));

  const PLXUnicodeString wideText =
      rawUnits ? FromUnits(text, textLength) : PLXUnicodeString(narrowText);
  const PLXUnicodeString wideSeparator =
      rawUnits ? FromUnits(separator, separatorLength) : PLXUnicodeString(narrowSeparator);
  CheckSplit<PLXUnicodeString, PLXListValPLXUnicodeString>(
      wideText, wideSeparator, std::u16string_view(wideText.Data()),
      std::u16string_view(wideSeparator.Data()));
  return 0;
}
