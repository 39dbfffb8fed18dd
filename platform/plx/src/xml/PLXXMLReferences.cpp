#include "PLXXMLReferences.h"

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <string_view>

#include "../strings/PLXStringCodec.h"
#include "PLXXMLComponents.h"

namespace plx_xml {

namespace {

enum class Reference { Accepted, Refused, None };

// Whether a character reference may name iCode: every character XML allows, and the control
// characters U+0001 to U+001F, which the writer itself puts as references (&#01;) into texts
// and attribute values and which must therefore read back.
bool MayBeReferenced(std::uint32_t iCode) {
  return (iCode >= 0x1 && iCode <= 0xD7FF) || (iCode >= 0xE000 && iCode <= 0xFFFD) ||
         (iCode >= 0x10000 && iCode <= 0x10FFFF);
}

int DigitValue(char iChar, bool iHex) {
  if (iChar >= '0' && iChar <= '9') return iChar - '0';
  if (!iHex) return -1;
  if (iChar >= 'a' && iChar <= 'f') return iChar - 'a' + 10;
  if (iChar >= 'A' && iChar <= 'F') return iChar - 'A' + 10;
  return -1;
}

// What the "&" at iAt, in a text that ends at iEnd, starts. oFault says why a reference is
// refused. A "&#" must start a whole character reference ("&#" digits ";" or "&#x" hexadecimal
// digits ";") that names a character; "&" with a name and ";" must name one of the five
// predefined entities. Anything else is no reference and stays text, as pugixml keeps it.
Reference Classify(const char* iAt, const char* iEnd, const char*& oFault) {
  const char* c = iAt + 1;
  if (c < iEnd && *c == '#') {
    ++c;
    const bool hex = c < iEnd && *c == 'x';
    if (hex) ++c;
    const char* digits = c;
    std::uint32_t code = 0;
    for (int digit = 0; c < iEnd && (digit = DigitValue(*c, hex)) >= 0; ++c) {
      // Held at the first value past U+10FFFF, so that no number wraps around.
      code = std::min<std::uint32_t>(code * (hex ? 16u : 10u) + static_cast<std::uint32_t>(digit),
                                     0x110000u);
    }
    if (c == digits || c == iEnd || *c != ';' || !MayBeReferenced(code)) {
      oFault = "Invalid character reference";
      return Reference::Refused;
    }
    return Reference::Accepted;
  }
  if (c == iEnd || !IsNameStart(static_cast<unsigned char>(*c))) return Reference::None;
  const char* name = c;
  while (c < iEnd && IsNameChar(static_cast<unsigned char>(*c))) ++c;
  if (c == iEnd || *c != ';') return Reference::None;
  static const char* const kPredefined[] = {"lt", "gt", "amp", "apos", "quot"};
  const auto length = static_cast<std::size_t>(c - name);
  for (const char* predefined : kPredefined) {
    if (std::strlen(predefined) == length && std::memcmp(predefined, name, length) == 0) {
      return Reference::Accepted;
    }
  }
  oFault = "Reference to an undeclared entity";
  return Reference::Refused;
}

// The first refused reference of the iSize bytes at iText, or null.
const char* FirstRefused(const char* iText, std::size_t iSize, const char*& oFault) {
  const char* const end = iText + iSize;
  for (const char* at = iText;
       (at = static_cast<const char*>(std::memchr(at, '&', static_cast<std::size_t>(end - at))));
       ++at) {
    if (Classify(at, end, oFault) == Reference::Refused) return at;
  }
  return nullptr;
}

// Finds the first refused reference in the texts and attribute values of a tree.
class ReferenceFinder final : public pugi::xml_tree_walker {
 public:
  bool for_each(pugi::xml_node& ioNode) override {
    if (ioNode.type() == pugi::node_pcdata) return Look(ioNode.value());
    for (pugi::xml_attribute attribute : ioNode.attributes()) {
      if (!Look(attribute.value())) return false;
    }
    return true;
  }

  const char* fault = nullptr;
  const char* at = nullptr;
  std::size_t length = 0;

 private:
  bool Look(const char* iText) {
    const std::size_t size = std::strlen(iText);
    at = FirstRefused(iText, size, fault);
    if (!at) return true;
    // The reference, up to its ";" or up to what follows the digits, to find it in the bytes.
    const char* end = at + 1;
    while (end < iText + size && *end != ';' && *end != '&' && *end != '<') ++end;
    length = static_cast<std::size_t>(end - at);
    return false;
  }
};

// The first byte at or after iAt and before iEnd that is "&", "!" or not ASCII, or null.
const char* FindReferenceCommentOrWide(const char* iAt, const char* iEnd) {
  const char* c = iAt;
#if defined(__SSE2__)
  // A byte of the mask has its high bit set where the block has "&" or "!" (a match is all
  // ones) or a byte that is not ASCII (its own high bit).
  const __m128i ampersand = _mm_set1_epi8('&');
  const __m128i bang = _mm_set1_epi8('!');
  auto mask = [&](const char* iBlock) {
    const __m128i block = _mm_loadu_si128(reinterpret_cast<const __m128i*>(iBlock));
    return _mm_or_si128(
        block, _mm_or_si128(_mm_cmpeq_epi8(block, ampersand), _mm_cmpeq_epi8(block, bang)));
  };
  // Sixty-four bytes at a time, then sixteen.
  for (; iEnd - c >= 64; c += 64) {
    const __m128i any =
        _mm_or_si128(_mm_or_si128(mask(c), mask(c + 16)), _mm_or_si128(mask(c + 32), mask(c + 48)));
    if (_mm_movemask_epi8(any)) break;
  }
  for (; iEnd - c >= 16; c += 16) {
    const int found = _mm_movemask_epi8(mask(c));
    if (found) return c + __builtin_ctz(static_cast<unsigned int>(found));
  }
#endif
  for (; c < iEnd; ++c) {
    if (*c == '&' || *c == '!' || static_cast<unsigned char>(*c) >= 0x80) return c;
  }
  return nullptr;
}

}  // namespace

bool IsASCIICompatible(const char* iBytes, std::size_t iSize, pugi::xml_encoding iEncoding) {
  if (iEncoding == pugi::encoding_utf8 || iEncoding == pugi::encoding_latin1) return true;
  if (iEncoding != pugi::encoding_auto) return false;
  // pugixml reads a document as UTF-16 or UTF-32 when it starts with their byte-order mark or
  // with a "<" in their form, which has a null byte among the first four.
  const auto* bytes = reinterpret_cast<const unsigned char*>(iBytes);
  if (iSize >= 2 &&
      ((bytes[0] == 0xFE && bytes[1] == 0xFF) || (bytes[0] == 0xFF && bytes[1] == 0xFE))) {
    return false;
  }
  return std::find(bytes, bytes + std::min<std::size_t>(iSize, 4), 0) ==
         bytes + std::min<std::size_t>(iSize, 4);
}

ByteFacts ReadByteFacts(const char* iBytes, std::size_t iSize, pugi::xml_encoding iEncoding) {
  ByteFacts facts;
  if (!IsASCIICompatible(iBytes, iSize, iEncoding)) {
    facts.utf8 = plx_strings::IsWellFormedUtf8(std::string_view(iBytes, iSize));
    return facts;
  }
  facts.refusedReference = false;
  facts.comment = false;
  facts.utf8 = true;
  const char* const end = iBytes + iSize;
  const char* fault = nullptr;
  // The three kinds of byte are rare in most documents: one pass finds them all. An ASCII byte
  // is a whole character, so the bytes are well-formed UTF-8 when each run of bytes that are
  // not ASCII is.
  for (const char* at = iBytes; (at = FindReferenceCommentOrWide(at, end));) {
    if (static_cast<unsigned char>(*at) >= 0x80) {
      const char* run = at;
      while (at < end && static_cast<unsigned char>(*at) >= 0x80) ++at;
      facts.utf8 = facts.utf8 && plx_strings::IsWellFormedUtf8(
                                     std::string_view(run, static_cast<std::size_t>(at - run)));
      continue;
    }
    if (*at == '&') {
      facts.refusedReference =
          facts.refusedReference || Classify(at, end, fault) == Reference::Refused;
    } else {
      facts.comment = facts.comment || (at > iBytes && at[-1] == '<' && end - at >= 3 &&
                                        at[1] == '-' && at[2] == '-');
    }
    ++at;
    if (facts.refusedReference && facts.comment) {
      // Only the encoding is left to tell.
      facts.utf8 = facts.utf8 && plx_strings::IsWellFormedUtf8(
                                     std::string_view(at, static_cast<std::size_t>(end - at)));
      break;
    }
  }
  return facts;
}

const char* RefusedReference(const char* iBytes, std::size_t iSize, unsigned int iFlags,
                             pugi::xml_encoding iEncoding, std::ptrdiff_t& oOffset) {
  oOffset = 0;
  pugi::xml_document scratch;
  if (!scratch.load_buffer(iBytes, iSize, iFlags & ~static_cast<unsigned int>(pugi::parse_escapes),
                           iEncoding)) {
    return nullptr;
  }
  ReferenceFinder finder;
  scratch.traverse(finder);
  if (!finder.fault) return nullptr;
  if (IsASCIICompatible(iBytes, iSize, iEncoding)) {
    const char* found = std::search(iBytes, iBytes + iSize, finder.at, finder.at + finder.length);
    if (found != iBytes + iSize) oOffset = found - iBytes;
  }
  return finder.fault;
}

}  // namespace plx_xml
