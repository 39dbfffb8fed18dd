/*
 * Converts between Base64 text and bytes, four digits of six bits standing for three bytes.
 * Decoding gathers digits in a 24-bit group, writes out the bytes of each full group, then settles
 * a shorter last group and copies the result to a new array for the caller. Encoding takes three
 * bytes at a time and pads the last group to four characters. Both report failure through their
 * HRESULT and keep no state between calls.
 */
#include "PLXCodePage.h"

#include <cstdint>
#include <cstring>
#include <new>
#include <string>
#include <vector>

namespace {

constexpr char kAlphabet[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";

// The value of a Base64 digit, or -1 for a character outside the alphabet.
int DigitValue(unsigned char iChar) {
  if (iChar >= 'A' && iChar <= 'Z') return iChar - 'A';
  if (iChar >= 'a' && iChar <= 'z') return iChar - 'a' + 26;
  if (iChar >= '0' && iChar <= '9') return iChar - '0' + 52;
  if (iChar == '+') return 62;
  if (iChar == '/') return 63;
  return -1;
}

bool IsBlank(unsigned char iChar) {
  return iChar == ' ' || iChar == '\t' || iChar == '\r' || iChar == '\n';
}

}  // namespace

// The outputs are cleared first and set only at the end, so every failure leaves null and 0. The
// array comes from new[], so its owner must release it with delete[].
HRESULT PLXCodePage::ConvertFromBase64(const char* iText, unsigned char*& oBytes,
                                       std::size_t& oCount) {
  oBytes = nullptr;
  oCount = 0;
  if (!iText) return E_INVALIDARG;
  std::vector<unsigned char> bytes;
  bytes.reserve(std::strlen(iText) / 4 * 3 + 3);
  std::uint32_t group = 0;
  int digits = 0;
  int padding = 0;
  for (const char* c = iText; *c; ++c) {
    const auto character = static_cast<unsigned char>(*c);
    if (IsBlank(character)) continue;
    // "TQ==" passes with two digits and two paddings. After a full group digits is 0 again, so an
    // "=" there is refused.
    if (character == '=') {
      // Padding closes a group of two or three digits, and nothing but padding follows it.
      if (digits + padding < 2) return E_INVALIDARG;
      if (++padding + digits > 4) return E_INVALIDARG;
      continue;
    }
    const int value = DigitValue(character);
    // Blanks may stand anywhere, even between paddings, but a digit after padding is an error.
    if (value < 0 || padding > 0) return E_INVALIDARG;
    group = group << 6 | static_cast<std::uint32_t>(value);
    if (++digits == 4) {
      bytes.push_back(static_cast<unsigned char>(group >> 16));
      bytes.push_back(static_cast<unsigned char>(group >> 8));
      bytes.push_back(static_cast<unsigned char>(group));
      group = 0;
      digits = 0;
    }
  }
  // A last group of one digit holds no whole byte; padding must complete its group.
  if (digits == 1 || (padding > 0 && digits + padding != 4)) return E_INVALIDARG;
  // Missing padding is accepted here. Two digits carry 12 bits, of which the low 4 are dropped:
  // "TQ" gives 19 * 64 + 16 = 1232, and 1232 >> 4 = 77, the letter M.
  if (digits == 2) {
    bytes.push_back(static_cast<unsigned char>(group >> 4));
  } else if (digits == 3) {
    // Three digits carry 18 bits, two bytes and 2 spare bits, hence the shifts by 10 and 2.
    bytes.push_back(static_cast<unsigned char>(group >> 10));
    bytes.push_back(static_cast<unsigned char>(group >> 2));
  }
  // Empty or all-blank text succeeds with a null array and a count of 0.
  if (bytes.empty()) return S_OK;
  auto* copy = new (std::nothrow) unsigned char[bytes.size()];
  if (!copy) return E_OUTOFMEMORY;
  std::memcpy(copy, bytes.data(), bytes.size());
  oBytes = copy;
  oCount = bytes.size();
  return S_OK;
}

HRESULT PLXCodePage::ConvertToBase64(const unsigned char* iBytes, std::size_t iCount,
                                     PLXString& oText) {
  // Null is accepted with a count of 0 and gives empty text.
  if (!iBytes && iCount > 0) return E_INVALIDARG;
  std::string text;
  text.reserve((iCount + 2) / 3 * 4);
  std::size_t i = 0;
  for (; i + 3 <= iCount; i += 3) {
    const std::uint32_t group = static_cast<std::uint32_t>(iBytes[i]) << 16 |
                                static_cast<std::uint32_t>(iBytes[i + 1]) << 8 | iBytes[i + 2];
    text += kAlphabet[group >> 18];
    text += kAlphabet[(group >> 12) & 0x3F];
    text += kAlphabet[(group >> 6) & 0x3F];
    text += kAlphabet[group & 0x3F];
  }
  // One byte left over fills two digits, the second padded with zero bits: 77 gives 19 and 16, so
  // "TQ==".
  if (iCount - i == 1) {
    const std::uint32_t group = static_cast<std::uint32_t>(iBytes[i]) << 16;
    text += kAlphabet[group >> 18];
    text += kAlphabet[(group >> 12) & 0x3F];
    text += "==";
  } else if (iCount - i == 2) {
    const std::uint32_t group = static_cast<std::uint32_t>(iBytes[i]) << 16 |
                                static_cast<std::uint32_t>(iBytes[i + 1]) << 8;
    text += kAlphabet[group >> 18];
    text += kAlphabet[(group >> 12) & 0x3F];
    text += kAlphabet[(group >> 6) & 0x3F];
    text += '=';
  }
  oText = PLXString(std::move(text));
  return S_OK;
}
