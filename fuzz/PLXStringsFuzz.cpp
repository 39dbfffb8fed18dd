// Arbitrary bytes through the platform's strings: decoding as UTF-8, UTF-16 and UTF-32, the
// round trips back out, case mapping, searching and replacing, and number conversion with
// fixed and with arbitrary formats. Decoded text must always be well formed.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "PLXString.h"
#include "PLXUnicodeString.h"

namespace {

// Decodes one input as UTF-8, as UTF-16 units and as wide characters, and passes each result
// through CheckRoundTrips, which first requires well-formed text and then that converting out and
// back gives an equal string. The upper and lower case forms of the first two go the same way. The
// UTF-8 text then serves for searching, replacing and number conversion, where mostly the range of
// the result is checked. A failed condition aborts the process, which is how the fuzzer learns of
// it.
void Check(bool iCondition) {
  if (!iCondition) std::abort();
}

// No unpaired surrogate is left in text that came in from outside.
bool IsWellFormed(const PLXUnicodeString& iText) {
  // A high surrogate (D800 to DBFF) needs a low one (DC00 to DFFF) right behind it, and the extra
  // step of the index consumes that partner. A low surrogate met on its own is therefore unpaired:
  // D83D DE00 passes, DE00 D83D fails at its first unit.
  const std::u16string& units = iText.Data();
  for (std::size_t i = 0; i < units.size(); ++i) {
    const char16_t unit = units[i];
    if (unit >= 0xD800 && unit <= 0xDBFF) {
      if (i + 1 >= units.size() || units[i + 1] < 0xDC00 || units[i + 1] > 0xDFFF) return false;
      ++i;
    } else if (unit >= 0xDC00 && unit <= 0xDFFF) {
      return false;
    }
  }
  return true;
}

void CheckRoundTrips(const PLXUnicodeString& iText) {
  Check(IsWellFormed(iText));
  const std::string utf8 = iText.ConvertToUTF8();
  PLXUnicodeString back;
  back.BuildFromUTF8(utf8.data(), utf8.size());
  Check(back == iText);
  const std::wstring wide = iText.ConvertToWChar();
  // This constructor takes a null-terminated string, so a text with an embedded null would come
  // back cut short. The comparison is skipped for such a text.
  if (wide.find(L'\0') == std::wstring::npos) Check(PLXUnicodeString(wide.c_str()) == iText);
  Check(PLXUnicodeString(iText.ConvertToChar()) == iText);
}

void ExerciseNumbers(const PLXUnicodeString& iText, const char* iFormat) {
  // The variables start at zero so that the BuildFromNum calls below have defined values even
  // where a conversion stores nothing. The conversion results are not checked, because an
  // arbitrary format may well fail to match.
  int integer = 0;
  unsigned int natural = 0;
  long wide = 0;
  long long big = 0;
  double real = 0.0;
  float single = 0.0f;
  iText.ConvertToNum(&integer);
  iText.ConvertToNum(&real, "%le");
  iText.ConvertToNum(&real, "%g");
  iText.ConvertToNum(&integer, iFormat);
  iText.ConvertToNum(&natural, iFormat);
  iText.ConvertToNum(&wide, iFormat);
  iText.ConvertToNum(&big, iFormat);
  iText.ConvertToNum(&real, iFormat);
  iText.ConvertToNum(&single, iFormat);

  PLXUnicodeString built;
  built.BuildFromNum(integer, iFormat);
  built.BuildFromNum(natural, iFormat);
  built.BuildFromNum(wide, iFormat);
  built.BuildFromNum(big, iFormat);
  built.BuildFromNum(real, iFormat);
  Check(IsWellFormed(built));
  PLXString narrow;
  narrow.BuildFromNum(real, iFormat);
  narrow.ConvertToNum(&integer, iFormat);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* iData, std::size_t iSize) {
  const char* bytes = reinterpret_cast<const char*>(iData);

  PLXUnicodeString fromUtf8;
  fromUtf8.BuildFromUTF8(bytes, iSize);
  CheckRoundTrips(fromUtf8);

  // An odd last byte is dropped: 5 bytes give 2 units. Copying with memcpy avoids reading the
  // input through a pointer that may be misaligned for char16_t.
  std::vector<char16_t> units(iSize / 2);
  if (!units.empty()) std::memcpy(units.data(), iData, units.size() * sizeof(char16_t));
  PLXUnicodeString fromUtf16;
  fromUtf16.BuildFromUTF16(units.data(), units.size());
  CheckRoundTrips(fromUtf16);

  // The extra element stays zero and ends the string for the constructor below. With a 4-byte
  // wchar_t, 10 input bytes give 3 elements, of which 2 are filled.
  std::vector<wchar_t> codes(iSize / sizeof(wchar_t) + 1, L'\0');
  if (codes.size() > 1) std::memcpy(codes.data(), iData, (codes.size() - 1) * sizeof(wchar_t));
  CheckRoundTrips(PLXUnicodeString(codes.data()));

  for (PLXUnicodeString text : {fromUtf8, fromUtf16}) {
    PLXUnicodeString upper(text);
    upper.ToUpper();
    CheckRoundTrips(upper);
    PLXUnicodeString lower(text);
    lower.ToLower();
    CheckRoundTrips(lower);
    const int identity = text.CompareIgnoringCase(upper);
    Check(identity >= 0 && identity <= 2);
    Check(text.CompareIgnoringCase(text) == PLXUnicodeString::CaseIdentical);
  }

  // The first byte splits the input into a text and a pattern.
  const std::size_t split = iSize == 0 ? 0 : iData[0] % (iSize + 1);
  // The split is taken from the byte count, from 0 to iSize, while the text is measured in
  // characters, so it can lie past the end. The bytes E2 82 AC are one character, yet give 226 % 4
  // = 2.
  const PLXUnicodeString head = fromUtf8.SubString(0, static_cast<int>(split));
  const PLXUnicodeString tail =
      fromUtf8.SubString(static_cast<int>(split), fromUtf8.GetLengthInChar());
  const int forward = fromUtf8.SearchSubString(tail, 0);
  Check(forward >= -1 && forward <= fromUtf8.GetLengthInChar());
  // A backward search starts at 1, and a hit must be at least 1, whereas the forward search above
  // may answer 0.
  const int backward = fromUtf8.SearchSubString(head, 1, PLXSearchModeBackward);
  Check(backward == -1 || (backward >= 1 && backward <= fromUtf8.GetLengthInChar()));
  PLXUnicodeString replaced(fromUtf8);
  // Either part can be empty: a split of 0 asks for an empty pattern, which must still end with a
  // count that is not negative.
  const int count = replaced.ReplaceAll(head, tail);
  Check(count >= 0);
  replaced.Strip(PLXStripModeBoth, fromUtf8[0]);

  PLXString narrow(bytes, static_cast<int>(iSize));
  narrow.ToUpper();
  narrow.ToLower();
  Check(narrow.FindPosition(PLXString("a"), static_cast<int>(split)) >= -1);

  // The input is a null-terminated format for the number conversions, of the text itself.
  const std::string format(bytes, iSize);
  ExerciseNumbers(fromUtf8, format.c_str());
  return 0;
}
