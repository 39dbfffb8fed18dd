// Arbitrary texts through the string utilities: IsNumeric against its rules, the conversions
// (which fail only when the text holds nothing but white space before any null character, and
// then leave their output), SplitStringWithNumbers (runs that give the text back, alternate
// between digits and others and are never empty), StripWhitespace (the part of the text its
// mode allows), EndsWith and ExtractExtension; and, in the catalog mode, the bytes as a message
// catalog file, whose messages are then built.
//
// Input: one control byte, then the text. Control bit 0: the text is raw UTF-16 code units (two
// bytes each) instead of UTF-8; bits 1-2: the strip mode; bits 3-5: how many of the text's last
// code units are the suffix for EndsWith; bit 7: the catalog mode.
#include <unistd.h>

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <string_view>
#include <system_error>

#include "PLXDateTime.h"
#include "PLXListValPLXUnicodeString.h"
#include "PLXMsgCatalog.h"
#include "PLXUnicodeString.h"
#include "QORUtStringUtils.h"
#include "TestFolder.h"

namespace {

void Check(bool iCondition) {
  if (!iCondition) std::abort();
}

bool IsDigit(char16_t iUnit) { return iUnit >= u'0' && iUnit <= u'9'; }

bool IsCSpace(char16_t iUnit) { return iUnit == u' ' || (iUnit >= u'\t' && iUnit <= u'\r'); }

bool IsStripped(char16_t iUnit) {
  return iUnit == u' ' || iUnit == u'\t' || iUnit == u'\r' || iUnit == u'\n';
}

// IsNumeric's rules, read over the code units.
bool NumericByRules(std::u16string_view iText) {
  bool digit = false;
  int points = 0;
  for (std::size_t i = 0; i < iText.size(); ++i) {
    const char16_t unit = iText[i];
    if (unit == u'-') {
      if (i > 0) return false;
    } else if (unit == u'.') {
      if (++points > 1) return false;
    } else if (IsDigit(unit)) {
      digit = true;
    } else {
      break;
    }
  }
  return digit;
}

void CheckConversions(const PLXUnicodeString& iText) {
  // The platform reads the text as a C string: up to its first null character.
  std::u16string_view units(iText.Data());
  units = units.substr(0, units.find(u'\0'));
  bool onlySpace = true;
  for (const char16_t unit : units) onlySpace = onlySpace && IsCSpace(unit);

  int value = 12345;
  const bool readInt = QORUtStringUtils::ConvertToInt(iText, value);
  Check(readInt == !onlySpace);
  if (!readInt) Check(value == 12345);

  double number = 0.5;
  const bool readDouble = QORUtStringUtils::ConvertToDouble(iText, number);
  Check(readDouble == !onlySpace);
  if (!readDouble) Check(number == 0.5);

  if (!iText.IsEmpty()) {  // the empty text is a programming error, reported by assertion
    PLXTime time(77);
    if (QORUtStringUtils::ConvertToPLXTime(iText, time)) {
      Check(time.GetStatus() == PLXTime::StatusValid);
      Check(time.GetTimeCount() >= 0 && time.GetTimeCount() <= 2147483647);
    }
  }
}

void CheckSplit(const PLXUnicodeString& iText) {
  PLXListValPLXUnicodeString runs;
  runs.Append("kept");
  QORUtStringUtils::SplitStringWithNumbers(iText, runs);
  Check(runs[1] == "kept");
  if (iText.IsEmpty()) {
    Check(runs.Size() == 2 && runs[2].IsEmpty());
    return;
  }
  std::u16string joined;
  for (int i = 2; i <= runs.Size(); ++i) {
    const std::u16string& run = runs[i].Data();
    Check(!run.empty());
    for (const char16_t unit : run) Check(IsDigit(unit) == IsDigit(run[0]));
    if (i > 2) Check(IsDigit(run[0]) != IsDigit(runs[i - 1].Data()[0]));
    joined += run;
  }
  Check(joined == iText.Data());
}

void CheckStrip(const PLXUnicodeString& iText, PLXStripMode iMode) {
  const std::u16string& text = iText.Data();
  const std::u16string result = QORUtStringUtils::StripWhitespace(iMode, iText).Data();
  const std::size_t leading =
      text.size() - QORUtStringUtils::StripWhitespace(PLXStripModeLeading, iText).Data().size();
  const std::size_t trailing =
      text.size() - QORUtStringUtils::StripWhitespace(PLXStripModeTrailing, iText).Data().size();
  // Only the four kinds of white space go, and line feed, stripped last, never starts or ends
  // what stays.
  for (std::size_t i = 0; i < leading; ++i) Check(IsStripped(text[i]));
  for (std::size_t i = text.size() - trailing; i < text.size(); ++i) Check(IsStripped(text[i]));
  if (leading < text.size()) Check(text[leading] != u'\n');
  if (trailing < text.size()) Check(text[text.size() - trailing - 1] != u'\n');
  switch (iMode) {
    case PLXStripModeLeading:
      Check(result == text.substr(leading));
      break;
    case PLXStripModeTrailing:
      Check(result == text.substr(0, text.size() - trailing));
      break;
    case PLXStripModeBoth:
      if (result.empty()) {
        for (const char16_t unit : text) Check(IsStripped(unit));
      } else {
        // Both ends are stripped as each alone is, unless the strips meet.
        Check(leading + result.size() + trailing == text.size());
        Check(result == text.substr(leading, result.size()));
      }
      break;
  }
}

void CheckEndsAndExtension(const PLXUnicodeString& iText, int iSuffixLength) {
  const std::u16string& text = iText.Data();
  const int length = iText.GetLengthInChar();
  const int suffixLength = iSuffixLength < length ? iSuffixLength : length;
  const PLXUnicodeString suffix = iText.SubString(length - suffixLength, suffixLength);
  Check(QORUtStringUtils::EndsWith(iText, suffix, false));
  Check(QORUtStringUtils::EndsWith(iText, suffix, true));
  Check(!QORUtStringUtils::EndsWith(suffix, iText + "x", true));

  PLXUnicodeString path(iText);
  const PLXUnicodeString extension = QORUtStringUtils::ExtractExtension(path);
  Check(path == iText);
  const std::size_t point = text.rfind(u'.');
  Check(extension.Data() ==
        (point == std::u16string::npos ? std::u16string() : text.substr(point + 1)));
}

// A catalog folder of this process, on the catalog search path, for the life of one run.
class CatalogFolder {
 public:
  CatalogFolder() {
    if (_folder.Path().empty()) std::abort();
    setenv(PLXMsgCatalog::mSearchPathVariable, _folder.Path().c_str(), 1);
    unsetenv("LC_ALL");
    unsetenv("LC_MESSAGES");
    unsetenv("LANG");
  }
  std::filesystem::path Path() const { return _folder.Path(); }

 private:
  TestFolder _folder;
};

void CheckCatalog(const std::uint8_t* iData, std::size_t iSize) {
  const CatalogFolder folder;
  {
    std::ofstream file(folder.Path() / "Fuzz.plxmsg", std::ios::binary | std::ios::trunc);
    file.write(reinterpret_cast<const char*>(iData), static_cast<std::streamsize>(iSize));
  }
  const PLXUnicodeString parameters[] = {"first", "%1", PLXUnicodeString()};
  for (const char* key : {"A", "Key", "Fuzz.A", "a.b-c_d"}) {
    const PLXUnicodeString message =
        PLXMsgCatalog::BuildMessage("Fuzz", key, parameters, 3, "default");
    Check(message == "default" || PLXMsgCatalog::HasMessage("Fuzz", key));
    static_cast<void>(QORUtStringUtils::FormatCatalogString("Fuzz", key, "p"));
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* iData, std::size_t iSize) {
  if (iSize == 0) return 0;
  const std::uint8_t control = iData[0];
  const std::uint8_t* bytes = iData + 1;
  const std::size_t size = iSize - 1;
  if (control & 0x80) {
    CheckCatalog(bytes, size);
    return 0;
  }
  PLXUnicodeString text;
  if (control & 0x01) {
    for (std::size_t i = 0; i + 1 < size; i += 2) {
      text.Append(PLXUnicodeChar(static_cast<char16_t>(bytes[i] | (bytes[i + 1] << 8))));
    }
  } else {
    text = PLXUnicodeString(reinterpret_cast<const char*>(bytes), static_cast<int>(size));
  }
  const auto mode = static_cast<PLXStripMode>(((control >> 1) & 0x03) % 3);

  Check(QORUtStringUtils::IsNumeric(text) == NumericByRules(text.Data()));
  CheckConversions(text);
  CheckSplit(text);
  CheckStrip(text, mode);
  CheckEndsAndExtension(text, (control >> 3) & 0x07);
  return 0;
}
