/*
 * Checks PLXUuid, an identifier that starts as all zero bytes, gets random version 4 values from
 * Generate, and converts to and from dashed hex text. ToText writes lower case, while Parse
 * accepts either case and changes its output only on success.
 */
#include "PLXUuid.h"

#include <gtest/gtest.h>

#include <set>

namespace {

TEST(PLXUuid, DefaultIsTheNilUuid) {
  const PLXUuid nil;
  EXPECT_TRUE(nil.IsNull());
  unsigned char bytes[PLXUuid::mByteCount];
  // Filled with AA first, so that the zeros read afterwards prove that get wrote each byte.
  for (unsigned char& byte : bytes) byte = 0xAA;
  nil.get(bytes);
  for (const unsigned char byte : bytes) EXPECT_EQ(byte, 0);
  EXPECT_EQ(nil.ToText(), "00000000-0000-0000-0000-000000000000");
}

TEST(PLXUuid, GeneratedUuidsAreRandomVersionFourAndDistinct) {
  std::set<PLXUuid> seen;
  for (int i = 0; i < 100; ++i) {
    const PLXUuid uuid = PLXUuid::Generate();
    EXPECT_FALSE(uuid.IsNull());
    // The upper four bits of byte 6 hold the version; the top two bits of byte 8 must be 10.
    EXPECT_EQ(uuid.GetBytes()[6] >> 4, 4) << "version 4";
    EXPECT_EQ(uuid.GetBytes()[8] & 0xC0, 0x80) << "RFC 4122 variant";
    seen.insert(uuid);
  }
  EXPECT_EQ(seen.size(), 100u);
}

TEST(PLXUuid, TextFormReadsBackToTheSameBytes) {
  const PLXUuid::Bytes bytes = {0x12, 0x34, 0x56, 0x78, 0x9A, 0xBC, 0xDE, 0xF0,
                                0x01, 0x23, 0x45, 0x67, 0x89, 0xAB, 0xCD, 0xEF};
  const PLXUuid uuid(bytes);
  EXPECT_EQ(uuid.ToText(), "12345678-9abc-def0-0123-456789abcdef");
  unsigned char copy[PLXUuid::mByteCount];
  uuid.get(copy);
  for (int i = 0; i < PLXUuid::mByteCount; ++i)
    EXPECT_EQ(copy[i], bytes[static_cast<std::size_t>(i)]);

  PLXUuid parsed;
  ASSERT_TRUE(PLXUuid::Parse("12345678-9ABC-def0-0123-456789ABCDEF", parsed));
  EXPECT_EQ(parsed, uuid);
}

TEST(PLXUuid, BadTextLeavesTheUuidUnchanged) {
  const char* const texts[] = {
      nullptr,
      "",
      "12345678-9abc-def0-0123-456789abcde",
      "12345678-9abc-def0-0123-456789abcdef0",
      "12345678x9abc-def0-0123-456789abcdef",
      "g2345678-9abc-def0-0123-456789abcdef",
      "{12345678-9abc-def0-0123-456789abcdef}",
  };
  // A generated value, not the nil one, so that a failed Parse that reset its output would show.
  const PLXUuid original = PLXUuid::Generate();
  for (const char* text : texts) {
    SCOPED_TRACE(text ? text : "(null)");
    PLXUuid uuid = original;
    EXPECT_FALSE(PLXUuid::Parse(text, uuid));
    EXPECT_EQ(uuid, original);
  }
}

}  // namespace
