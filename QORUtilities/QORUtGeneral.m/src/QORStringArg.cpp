#include "QORStringArg.h"

#include <cstdio>

namespace {

// The decimal digits of iMagnitude, with a minus sign in front when iNegative: the text of
// "%d" and "%u". Written directly because every message with a line number makes one.
PLXUnicodeString DecimalText(unsigned int iMagnitude, bool iNegative) {
  char16_t digits[10];
  int count = 0;
  do {
    digits[count++] = static_cast<char16_t>(u'0' + iMagnitude % 10u);
    iMagnitude /= 10u;
  } while (iMagnitude != 0u);
  PLXUnicodeString text;
  if (iNegative) text.Append(PLXUnicodeChar(u'-'));
  while (count > 0) text.Append(PLXUnicodeChar(digits[--count]));
  return text;
}

}  // namespace

QORStringArg::QORStringArg(const PLXString& iText) : _text(iText) {}

QORStringArg::QORStringArg(const char* iText) : _text(iText) {}

QORStringArg::QORStringArg(const char16_t* iText) : _text(iText) {}

QORStringArg::QORStringArg(const wchar_t* iText) : _text(iText) {}

QORStringArg::QORStringArg(int iValue)
    : _text(DecimalText(
          iValue < 0 ? 0u - static_cast<unsigned int>(iValue) : static_cast<unsigned int>(iValue),
          iValue < 0)) {}

QORStringArg::QORStringArg(unsigned int iValue) : _text(DecimalText(iValue, false)) {}

QORStringArg::QORStringArg(double iValue) { _text.BuildFromNum(iValue, "%g"); }

QORStringArg::QORStringArg(void* iPointer) : QORStringArg(static_cast<const void*>(iPointer)) {}

QORStringArg::QORStringArg(const void* iPointer) {
  if (iPointer == nullptr) {
    _text = PLXUnicodeString("0x0");
    return;
  }
  // Room for any 64-bit "%p" text ("0x" and 16 digits) and the null.
  char buffer[32];
  const int length = std::snprintf(buffer, sizeof(buffer), "%p", iPointer);
  if (length < 0) buffer[0] = '\0';
  const bool hasPrefix = length > 1 && buffer[0] == '0' && buffer[1] == 'x';
  _text = hasPrefix ? PLXUnicodeString(buffer) : PLXUnicodeString("0x") + buffer;
}

QORStringArg::QORStringArg(bool iValue) : _text(iValue ? "true" : "false") {}
