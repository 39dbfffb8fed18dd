/*
 * Converts GUIDs to and from their text form, 32 hexadecimal digits in groups of 8, 4, 4, 4 and
 * 12. Output is lower case in braces; input may use either case and may omit the braces.
 */
#include <cctype>
#include <cstdio>

#include "PLXTypes.h"

const IID IID_IUnknown = {
    0x00000000, 0x0000, 0x0000, {0xc0, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x46}};

std::string PLXGuidToString(const GUID& iGuid) {
  // The text takes 38 characters and a terminator, so 40 bytes hold it.
  char text[40];
  std::snprintf(text, sizeof text, "{%08x-%04x-%04x-%02x%02x-%02x%02x%02x%02x%02x%02x}",
                static_cast<unsigned>(iGuid.Data1), static_cast<unsigned>(iGuid.Data2),
                static_cast<unsigned>(iGuid.Data3), iGuid.Data4[0], iGuid.Data4[1], iGuid.Data4[2],
                iGuid.Data4[3], iGuid.Data4[4], iGuid.Data4[5], iGuid.Data4[6], iGuid.Data4[7]);
  return text;
}

namespace {

int HexValue(char iChar) {
  if (iChar >= '0' && iChar <= '9') return iChar - '0';
  if (iChar >= 'a' && iChar <= 'f') return iChar - 'a' + 10;
  if (iChar >= 'A' && iChar <= 'F') return iChar - 'A' + 10;
  return -1;
}

}  // namespace

bool PLXGuidFromString(const char* iText, GUID& oGuid) {
  if (!iText) return false;
  std::string text(iText);
  // Both braces must be present to be stripped; with just one, the length check below rejects the
  // text.
  if (text.size() == 38 && text.front() == '{' && text.back() == '}') {
    text = text.substr(1, 36);
  }
  if (text.size() != 36 || text[8] != '-' || text[13] != '-' || text[18] != '-' ||
      text[23] != '-') {
    return false;
  }
  std::uint8_t bytes[16];
  int count = 0;
  for (std::size_t i = 0; i < text.size(); ++i) {
    if (i == 8 || i == 13 || i == 18 || i == 23) continue;
    const int high = HexValue(text[i]);
    // Each group has an even number of digits, so a pair never spans a dash and i + 1 stays inside
    // the 36 characters.
    const int low = HexValue(text[i + 1]);
    if (high < 0 || low < 0) return false;
    // Two digits make one byte: "7f" gives 7 * 16 + 15 = 127.
    bytes[count++] = static_cast<std::uint8_t>(high * 16 + low);
    ++i;
  }
  GUID guid;
  // The text lists the most significant byte first, so "01020304" becomes 0x01020304 on any
  // machine.
  guid.Data1 = (std::uint32_t{bytes[0]} << 24) | (std::uint32_t{bytes[1]} << 16) |
               (std::uint32_t{bytes[2]} << 8) | bytes[3];
  guid.Data2 = static_cast<std::uint16_t>((bytes[4] << 8) | bytes[5]);
  guid.Data3 = static_cast<std::uint16_t>((bytes[6] << 8) | bytes[7]);
  for (int i = 0; i < 8; ++i) guid.Data4[i] = bytes[8 + i];
  // Written only after the whole text has parsed, so a failed call leaves the caller's value
  // untouched.
  oGuid = guid;
  return true;
}
