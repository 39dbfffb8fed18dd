#include "PLXString.h"

#include <algorithm>
#include <cstring>
#include <ostream>

#include "PLXStringCodec.h"
#include "PLXStringNumbers.h"

namespace {

bool IsAscii(std::string_view iText) noexcept {
  return std::all_of(iText.begin(), iText.end(),
                     [](char iByte) { return static_cast<unsigned char>(iByte) < 0x80; });
}

// Case mapping of UTF-8 text; bytes that are not UTF-8 come out as U+FFFD.
void MapCase(std::string& ioText, plx_strings::CaseMapping iMapping) {
  if (IsAscii(ioText)) {
    for (char& byte : ioText) {
      if (iMapping == plx_strings::CaseMapping::Upper && byte >= 'a' && byte <= 'z') {
        byte = static_cast<char>(byte - 32);
      } else if (iMapping != plx_strings::CaseMapping::Upper && byte >= 'A' && byte <= 'Z') {
        byte = static_cast<char>(byte + 32);
      }
    }
    return;
  }
  std::u16string wide;
  plx_strings::AppendUtf8AsUtf16(wide, ioText);
  std::string mapped;
  plx_strings::AppendUtf16AsUtf8(mapped, plx_strings::MapCase(wide, iMapping));
  ioText = std::move(mapped);
}

}  // namespace

PLXString::PLXString(const char* iText) : _text(iText ? iText : "") {}

PLXString::PLXString(const char* iText, int iByteCount)
    : _text(iText != nullptr && iByteCount > 0
                ? std::string(iText, static_cast<std::size_t>(iByteCount))
                : std::string()) {}

int PLXString::FindPosition(const PLXString& iSub, int iStart) const noexcept {
  const std::size_t start = iStart > 0 ? static_cast<std::size_t>(iStart) : 0;
  if (start > _text.size()) return -1;
  const std::size_t found = std::string_view(_text).find(iSub._text, start);
  return found == std::string_view::npos ? -1 : static_cast<int>(found);
}

PLXString PLXString::SubString(int iStart, int iLength) const {
  const long long size = static_cast<long long>(_text.size());
  const long long begin = std::clamp(static_cast<long long>(iStart), 0LL, size);
  const long long end =
      std::clamp(static_cast<long long>(iStart) + static_cast<long long>(iLength), begin, size);
  return PLXString(
      _text.substr(static_cast<std::size_t>(begin), static_cast<std::size_t>(end - begin)));
}

PLXString& PLXString::Append(const char* iText) {
  if (iText != nullptr) _text += iText;
  return *this;
}

int PLXString::ReplaceAll(const PLXString& iOld, const PLXString& iNew) {
  if (iOld._text.empty()) return 0;
  const std::string_view text(_text);
  std::size_t found = text.find(iOld._text);
  if (found == std::string_view::npos) return 0;
  std::string result;
  result.reserve(_text.size());
  std::size_t copied = 0;
  int count = 0;
  do {
    result.append(text.substr(copied, found - copied));
    result.append(iNew._text);
    copied = found + iOld._text.size();
    ++count;
    found = text.find(iOld._text, copied);
  } while (found != std::string_view::npos);
  result.append(text.substr(copied));
  _text = std::move(result);
  return count;
}

void PLXString::Strip(PLXStripMode iMode, char iChar) {
  if (iMode == PLXStripModeTrailing || iMode == PLXStripModeBoth) {
    const std::size_t last = _text.find_last_not_of(iChar);
    _text.erase(last == std::string::npos ? 0 : last + 1);
  }
  if (iMode == PLXStripModeLeading || iMode == PLXStripModeBoth) {
    const std::size_t first = _text.find_first_not_of(iChar);
    _text.erase(0, first == std::string::npos ? _text.size() : first);
  }
}

void PLXString::ToLower() { MapCase(_text, plx_strings::CaseMapping::Lower); }

void PLXString::ToUpper() { MapCase(_text, plx_strings::CaseMapping::Upper); }

int PLXString::BuildFromNum(int iValue, const char* iFormat) {
  return plx_strings::FormatNumber(_text, iFormat, iValue) ? 1 : 0;
}
int PLXString::BuildFromNum(unsigned int iValue, const char* iFormat) {
  return plx_strings::FormatNumber(_text, iFormat, iValue) ? 1 : 0;
}
int PLXString::BuildFromNum(long iValue, const char* iFormat) {
  return plx_strings::FormatNumber(_text, iFormat, iValue) ? 1 : 0;
}
int PLXString::BuildFromNum(unsigned long iValue, const char* iFormat) {
  return plx_strings::FormatNumber(_text, iFormat, iValue) ? 1 : 0;
}
int PLXString::BuildFromNum(long long iValue, const char* iFormat) {
  return plx_strings::FormatNumber(_text, iFormat, iValue) ? 1 : 0;
}
int PLXString::BuildFromNum(unsigned long long iValue, const char* iFormat) {
  return plx_strings::FormatNumber(_text, iFormat, iValue) ? 1 : 0;
}
int PLXString::BuildFromNum(double iValue, const char* iFormat) {
  return plx_strings::FormatNumber(_text, iFormat, iValue) ? 1 : 0;
}

int PLXString::ConvertToNum(int* oValue, const char* iFormat) const {
  return plx_strings::ScanNumber(_text.c_str(), iFormat, oValue);
}
int PLXString::ConvertToNum(unsigned int* oValue, const char* iFormat) const {
  return plx_strings::ScanNumber(_text.c_str(), iFormat, oValue);
}
int PLXString::ConvertToNum(long* oValue, const char* iFormat) const {
  return plx_strings::ScanNumber(_text.c_str(), iFormat, oValue);
}
int PLXString::ConvertToNum(unsigned long* oValue, const char* iFormat) const {
  return plx_strings::ScanNumber(_text.c_str(), iFormat, oValue);
}
int PLXString::ConvertToNum(long long* oValue, const char* iFormat) const {
  return plx_strings::ScanNumber(_text.c_str(), iFormat, oValue);
}
int PLXString::ConvertToNum(unsigned long long* oValue, const char* iFormat) const {
  return plx_strings::ScanNumber(_text.c_str(), iFormat, oValue);
}
int PLXString::ConvertToNum(double* oValue, const char* iFormat) const {
  return plx_strings::ScanNumber(_text.c_str(), iFormat, oValue);
}
int PLXString::ConvertToNum(float* oValue, const char* iFormat) const {
  return plx_strings::ScanNumber(_text.c_str(), iFormat, oValue);
}

std::ostream& PLXString::WriteTo(std::ostream& ioStream) const { return ioStream << _text; }
