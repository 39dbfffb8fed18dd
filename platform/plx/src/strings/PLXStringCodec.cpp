/*
 * Converts text between UTF-8, UTF-16 and UTF-32, maps its case through ICU, and checks and
 * compares encoded text. The converters append to the caller's string and decode one code point at
 * a time, after copying any leading ASCII run in bulk where the source is UTF-8 or the target is.
 * Case mapping works on UTF-16 alone, with a direct path for ASCII and a chunked path for the
 * rest. The functions share no mutable state, so they can be called in any order.
 */
#include "PLXStringCodec.h"

#include <unicode/uchar.h>
#include <unicode/ustring.h>
#include <unicode/utf16.h>
#include <unicode/utf8.h>

#include <algorithm>
#include <cstdint>
#include <cstring>

// ICU's code point macros mix signed and unsigned arithmetic inside their expansions.
#define QORUT_ICU_MACROS_BEGIN \
  _Pragma("GCC diagnostic push") _Pragma("GCC diagnostic ignored \"-Wsign-conversion\"")
// Must close each BEGIN, or the warning would stay silenced for the code that follows.
#define QORUT_ICU_MACROS_END _Pragma("GCC diagnostic pop")

namespace plx_strings {
namespace {

constexpr char16_t kReplacement = u'\uFFFD';

// ICU takes 32-bit lengths, and a mapping can triple a text; longer texts are mapped in pieces
// that end on a code point boundary.
constexpr std::size_t kCaseChunk = std::size_t{1} << 28;

bool IsAscii(std::u16string_view iText) noexcept {
  return std::all_of(iText.begin(), iText.end(), [](char16_t iUnit) { return iUnit < 0x80; });
}

char16_t AsciiLower(char16_t iUnit) noexcept {
  return iUnit >= u'A' && iUnit <= u'Z' ? static_cast<char16_t>(iUnit + 32) : iUnit;
}

char16_t AsciiUpper(char16_t iUnit) noexcept {
  return iUnit >= u'a' && iUnit <= u'z' ? static_cast<char16_t>(iUnit - 32) : iUnit;
}

// Each byte must be below 0x80, since its value is taken over as the code unit.
void WidenAscii(std::u16string& ioOut, const std::uint8_t* iBytes, std::size_t iCount) {
  const std::size_t base = ioOut.size();
  ioOut.resize(base + iCount);
  for (std::size_t i = 0; i < iCount; ++i) ioOut[base + i] = iBytes[i];
}

void NarrowAscii(std::string& ioOut, const char16_t* iUnits, std::size_t iCount) {
  const std::size_t base = ioOut.size();
  ioOut.resize(base + iCount);
  for (std::size_t i = 0; i < iCount; ++i) ioOut[base + i] = static_cast<char>(iUnits[i]);
}

// A code above U+FFFF takes two units: U+1F600 becomes D83D DE00. The caller passes a valid code
// point, as nothing is checked here.
void AppendCodePoint(std::u16string& ioOut, UChar32 iCode) {
  if (iCode <= 0xFFFF) {
    ioOut.push_back(static_cast<char16_t>(iCode));
  } else {
    ioOut.push_back(U16_LEAD(iCode));
    ioOut.push_back(U16_TRAIL(iCode));
  }
}

// When iCapacity is too small, ICU still returns the full length needed, which AppendMappedChunk
// uses for its second attempt.
int32_t MapChunkWithIcu(char16_t* oDest, int32_t iCapacity, std::u16string_view iChunk,
                        CaseMapping iMapping, UErrorCode* ioStatus) {
  const auto length = static_cast<int32_t>(iChunk.size());
  switch (iMapping) {
    case CaseMapping::Lower:
      return u_strToLower(oDest, iCapacity, iChunk.data(), length, "", ioStatus);
    case CaseMapping::Upper:
      return u_strToUpper(oDest, iCapacity, iChunk.data(), length, "", ioStatus);
    case CaseMapping::Fold:
      return u_strFoldCase(oDest, iCapacity, iChunk.data(), length, U_FOLD_CASE_DEFAULT, ioStatus);
  }
  return 0;
}

// Appends the mapping of one chunk; should ICU fail, the chunk is appended unchanged.
void AppendMappedChunk(std::u16string& ioOut, std::u16string_view iChunk, CaseMapping iMapping) {
  const std::size_t base = ioOut.size();
  // The 16 spare units let a few growing characters fit at once. A chunk of 100 units starts with
  // 116; if ICU reports 130, the second attempt gets exactly that.
  auto capacity = static_cast<int32_t>(iChunk.size() + 16);
  for (int attempt = 0; attempt < 2; ++attempt) {
    ioOut.resize(base + static_cast<std::size_t>(capacity));
    UErrorCode status = U_ZERO_ERROR;
    const int32_t length =
        MapChunkWithIcu(ioOut.data() + base, capacity, iChunk, iMapping, &status);
    if (status == U_BUFFER_OVERFLOW_ERROR && length > capacity) {
      capacity = length;
      continue;
    }
    if (U_SUCCESS(status) && length >= 0 && length <= capacity) {
      // Cuts off the part of the buffer that the mapping did not fill.
      ioOut.resize(base + static_cast<std::size_t>(length));
      return;
    }
    break;
  }
  // Removes the partly written buffer first, so that the unchanged chunk follows the earlier text
  // directly.
  ioOut.resize(base);
  ioOut.append(iChunk);
}

}  // namespace

bool IsWellFormedUtf8(std::string_view iText) noexcept {
  const auto* c = reinterpret_cast<const std::uint8_t*>(iText.data());
  const std::uint8_t* const end = c + iText.size();
  while (c < end) {
    // Runs of ASCII, the bulk of most texts, are passed over 32 bytes at a time.
    if (end - c >= 32) {
      // A byte outside ASCII has its top bit set, so one mask over the combined words tests all 32
      // bytes, whatever the byte order. The memcpy lets the words be read from an unaligned
      // address.
      std::uint64_t words[4];
      std::memcpy(words, c, sizeof words);
      if (((words[0] | words[1] | words[2] | words[3]) & 0x8080808080808080u) == 0) {
        c += 32;
        continue;
      }
    }
    const std::uint8_t lead = *c;
    if (lead < 0x80) {
      ++c;
      continue;
    }
    // The lead byte tells the length, and the range of the second byte that rules out overlong
    // forms, surrogates (after ED) and values above U+10FFFF (after F4).
    std::ptrdiff_t length = 0;
    // For example, E0 80 80 fails because 80 is below A0, ED A0 80 (surrogate D800) because A0 is
    // above 9F, and F4 90 80 80 (U+110000) because 90 is above 8F.
    std::uint8_t low = 0x80;
    std::uint8_t high = 0xBF;
    if (lead >= 0xC2 && lead <= 0xDF) {
      length = 2;
    } else if (lead >= 0xE0 && lead <= 0xEF) {
      length = 3;
      if (lead == 0xE0) low = 0xA0;
      if (lead == 0xED) high = 0x9F;
    } else if (lead >= 0xF0 && lead <= 0xF4) {
      length = 4;
      if (lead == 0xF0) low = 0x90;
      if (lead == 0xF4) high = 0x8F;
    } else {
      // Reached by a stray continuation byte (80 to BF), by C0 and C1, which could only start
      // overlong forms, and by F5 and above.
      return false;
    }
    // The length test must stay first: it keeps c[1] and the later bytes from being read past the
    // end of a cut-off sequence.
    if (end - c < length || c[1] < low || c[1] > high) return false;
    for (std::ptrdiff_t k = 2; k < length; ++k) {
      if ((c[k] & 0xC0) != 0x80) return false;
    }
    c += length;
  }
  return true;
}

void AppendUtf8AsUtf16(std::u16string& ioOut, std::string_view iUtf8) {
  const auto* bytes = reinterpret_cast<const std::uint8_t*>(iUtf8.data());
  const std::size_t count = iUtf8.size();
  std::size_t i = 0;
  while (i < count && bytes[i] < 0x80) ++i;
  WidenAscii(ioOut, bytes, i);
  if (i == count) return;
  // Enough for the rest: sequences of one to three bytes give one unit, and four bytes give two.
  ioOut.reserve(ioOut.size() + (count - i));
  while (i < count) {
    if (bytes[i] < 0x80) {
      ioOut.push_back(bytes[i++]);
      continue;
    }
    UChar32 code = 0;
    // Moves i past the sequence, or past the ill-formed part, so the loop always advances.
    U8_NEXT_OR_FFFD(bytes, i, count, code);
    AppendCodePoint(ioOut, code);
  }
}

void AppendUtf16AsUtf8(std::string& ioOut, std::u16string_view iUtf16) {
  const char16_t* units = iUtf16.data();
  const std::size_t count = iUtf16.size();
  std::size_t i = 0;
  while (i < count && units[i] < 0x80) ++i;
  NarrowAscii(ioOut, units, i);
  if (i == count) return;
  // One unit needs at most three bytes, U+FFFD included, and a surrogate pair turns two units into
  // four bytes.
  ioOut.reserve(ioOut.size() + (count - i) * 3);
  while (i < count) {
    if (units[i] < 0x80) {
      ioOut.push_back(static_cast<char>(units[i++]));
      continue;
    }
    UChar32 code = 0;
    std::uint8_t encoded[U8_MAX_LENGTH];
    std::int32_t length = 0;
    QORUT_ICU_MACROS_BEGIN
    U16_NEXT_OR_FFFD(units, i, count, code);
    // Writes without a bounds check. That holds because the code is a valid code point or U+FFFD,
    // which fits in U8_MAX_LENGTH bytes.
    U8_APPEND_UNSAFE(encoded, length, code);
    QORUT_ICU_MACROS_END
    ioOut.append(reinterpret_cast<const char*>(encoded), static_cast<std::size_t>(length));
  }
}

void AppendUtf32AsUtf16(std::u16string& ioOut, const wchar_t* iUtf32, std::size_t iCount) {
  ioOut.reserve(ioOut.size() + iCount);
  for (std::size_t i = 0; i < iCount; ++i) {
    // As an unsigned value, a negative wchar_t becomes huge and fails the same upper limit.
    const auto code = static_cast<std::uint32_t>(iUtf32[i]);
    if (code > 0x10FFFF || U_IS_SURROGATE(code)) {
      ioOut.push_back(kReplacement);
    } else {
      AppendCodePoint(ioOut, static_cast<UChar32>(code));
    }
  }
}

void AppendUtf16AsUtf32(std::wstring& ioOut, std::u16string_view iUtf16) {
  const char16_t* units = iUtf16.data();
  const std::size_t count = iUtf16.size();
  ioOut.reserve(ioOut.size() + count);
  std::size_t i = 0;
  while (i < count) {
    UChar32 code = 0;
    QORUT_ICU_MACROS_BEGIN
    U16_NEXT_OR_FFFD(units, i, count, code);
    QORUT_ICU_MACROS_END
    ioOut.push_back(static_cast<wchar_t>(code));
  }
}

void ReplaceUnpairedSurrogates(std::u16string& ioText) {
  const std::size_t count = ioText.size();
  // Most texts hold no surrogate at all: a branch-free scan the compiler vectorises says so.
  unsigned anySurrogate = 0;
  // The mask keeps the top five bits, which are the same for D800 to DFFF: DBFF & F800 is D800,
  // while E000 stays E000.
  for (std::size_t i = 0; i < count; ++i) {
    anySurrogate |= (static_cast<unsigned>(ioText[i]) & 0xF800u) == 0xD800u;
  }
  if (anySurrogate == 0) return;
  for (std::size_t i = 0; i < count; ++i) {
    const char16_t unit = ioText[i];
    if (!U16_IS_SURROGATE(unit)) continue;
    // A lead followed by a trail is kept, and the trail is stepped over so that it is not judged
    // alone. In D83D 0041 the lead has no partner and becomes FFFD.
    if (U16_IS_SURROGATE_LEAD(unit) && i + 1 < count && U16_IS_TRAIL(ioText[i + 1])) {
      ++i;
    } else {
      ioText[i] = kReplacement;
    }
  }
}

// The result can be longer than iText, so positions in one do not carry over to the other.
std::u16string MapCase(std::u16string_view iText, CaseMapping iMapping) {
  std::u16string result;
  if (IsAscii(iText)) {
    result.resize(iText.size());
    if (iMapping == CaseMapping::Upper) {
      std::transform(iText.begin(), iText.end(), result.begin(), AsciiUpper);
    } else {
      std::transform(iText.begin(), iText.end(), result.begin(), AsciiLower);
    }
    return result;
  }
  result.reserve(iText.size());
  std::size_t position = 0;
  while (position < iText.size()) {
    std::size_t count = std::min(iText.size() - position, kCaseChunk);
    // A chunk that would end on a lead surrogate leaves it to the next chunk, because ICU would
    // see the two halves of the pair as separate, unpaired units.
    if (position + count < iText.size() && U16_IS_LEAD(iText[position + count - 1])) --count;
    AppendMappedChunk(result, iText.substr(position, count), iMapping);
    position += count;
  }
  return result;
}

// The order is that of UTF-16 units, not of code points: U+1F600 starts with D83D and so sorts
// before U+FF5E. When one text is a prefix of the other, the shorter one comes first.
int CompareUtf16WithUtf8(std::u16string_view iUtf16, std::string_view iUtf8) noexcept {
  const auto* bytes = reinterpret_cast<const std::uint8_t*>(iUtf8.data());
  const std::size_t byteCount = iUtf8.size();
  std::size_t unitIndex = 0;
  std::size_t byteIndex = 0;
  // The second half of a pair decoded from UTF-8, held for the next round. Zero can mean none, as
  // a trail surrogate is at least DC00.
  char16_t pendingTrail = 0;
  for (;;) {
    const bool rightHasMore = pendingTrail != 0 || byteIndex < byteCount;
    if (unitIndex == iUtf16.size()) return rightHasMore ? -1 : 0;
    if (!rightHasMore) return 1;
    char16_t right = 0;
    if (pendingTrail != 0) {
      right = pendingTrail;
      pendingTrail = 0;
    } else if (bytes[byteIndex] < 0x80) {
      right = bytes[byteIndex++];
    } else {
      UChar32 code = 0;
      U8_NEXT_OR_FFFD(bytes, byteIndex, byteCount, code);
      if (code > 0xFFFF) {
        right = U16_LEAD(code);
        pendingTrail = U16_TRAIL(code);
      } else {
        right = static_cast<char16_t>(code);
      }
    }
    const char16_t left = iUtf16[unitIndex++];
    if (left != right) return left < right ? -1 : 1;
  }
}

}  // namespace plx_strings
