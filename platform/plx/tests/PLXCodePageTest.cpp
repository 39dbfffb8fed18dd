/*
 * Checks Base64 decoding against a table of good and bad texts, then encodes byte strings of
 * growing length and decodes them again. Both tests go through Decode, which turns a failed call
 * into the text "<error>", so one expected string can stand for either outcome. The second test
 * therefore leans on the decoder that the first one checks.
 */
#include "PLXCodePage.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

namespace {

// Decodes iText; the bytes as a string, or "<error>" on failure (checking that a failure
// leaves nothing to delete).
std::string Decode(const char* iText) {
  // Both out values start as junk, so the checks for null and 0 below can pass only if the failing
  // call wrote them itself.
  unsigned char* bytes = reinterpret_cast<unsigned char*>(&bytes);
  std::size_t count = 99;
  const HRESULT result = PLXCodePage::ConvertFromBase64(iText, bytes, count);
  std::unique_ptr<unsigned char[]> owned(bytes);
  if (FAILED(result)) {
    EXPECT_EQ(bytes, nullptr);
    EXPECT_EQ(count, 0u);
    return "<error>";
  }
  EXPECT_EQ(bytes == nullptr, count == 0);
  return std::string(reinterpret_cast<const char*>(bytes), count);
}

TEST(PLXCodePageTest, DecodesStandardBase64) {
  struct Row {
    const char* text;
    std::string bytes;
  };
  // Padding may be left out whole, but not in part: "Zm9vYg" gives "foob" while "Zg=" fails. In
  // "Zm9vY" the lone fifth character carries 6 bits, less than a byte, so it is refused.
  const Row rows[] = {
      {"", ""},
      {"Zg==", "f"},
      {"Zm8=", "fo"},
      {"Zm9v", "foo"},
      {"Zm9vYg==", "foob"},
      {"Zm9vYmE=", "fooba"},
      {"Zm9vYmFy", "foobar"},
      {"Zm9vYg", "foob"},
      {"Zm9v\r\nYmFy\n", "foobar"},
      {"AP8=", std::string("\0\xFF", 2)},
      {"+/+/", "\xFB\xFF\xBF"},
      {"Zm9v!", "<error>"},
      {"Zg=", "<error>"},
      {"Z===", "<error>"},
      {"=Zg=", "<error>"},
      {"Zg==Zg==", "<error>"},
      {"Zm9vY", "<error>"},
      {"Zm9v-_", "<error>"},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.text);
    EXPECT_EQ(Decode(row.text), row.bytes);
  }
  EXPECT_EQ(Decode(nullptr), "<error>");
}

TEST(PLXCodePageTest, EncodingRoundTripsEveryLength) {
  std::string bytes;
  for (int length = 0; length < 70; ++length) {
    SCOPED_TRACE(length);
    PLXString text;
    ASSERT_EQ(PLXCodePage::ConvertToBase64(reinterpret_cast<const unsigned char*>(bytes.data()),
                                           bytes.size(), text),
              S_OK);
    EXPECT_EQ(text.GetLengthInByte() % 4, 0);
    EXPECT_EQ(Decode(text.CastToCharPtr()), bytes);
    // The fifth byte is already 4 * 37 + 11 = 159, so values above 127 are covered too.
    bytes += static_cast<char>(length * 37 + 11);
  }
  PLXString untouched("keep");
  EXPECT_EQ(PLXCodePage::ConvertToBase64(nullptr, 2, untouched), E_INVALIDARG);
  EXPECT_EQ(untouched.Data(), "keep");
  const unsigned char png[] = {0x89, 'P', 'N', 'G'};
  PLXString text;
  PLXCodePage::ConvertToBase64(png, sizeof png, text);
  EXPECT_EQ(text.Data(), "iVBORw==");
}

}  // namespace
