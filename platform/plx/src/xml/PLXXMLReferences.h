// Character and entity references in the bytes of a document. pugixml replaces the five
// predefined entities and the character references, and keeps any other reference as text; it
// also turns a reference to a code point that no document can carry (U+0000, a surrogate, a
// number past U+10FFFF, one that wraps around 32 bits) into bytes that are no UTF-8 or into
// another character. Such a document would load but not load again once written, so it is
// refused as not well-formed; these functions find what to refuse. Internal to the platform.
#pragma once

#include <pugixml.hpp>

#include <cstddef>

namespace plx_xml {

// Whether the ASCII bytes of a document in iEncoding (or in the one pugixml finds, for
// encoding_auto) are ASCII characters, so that markup can be looked for in the bytes.
bool IsASCIICompatible(const char* iBytes, std::size_t iSize, pugi::xml_encoding iEncoding);

// What one pass over the bytes of a document tells, before the parse: whether some "&" in them
// starts a reference that is refused (a lone "&" starts none and stays text), whether they
// hold the start of a comment, and whether they are well-formed UTF-8 as they stand. The first
// two are true when the encoding is not one whose ASCII bytes are ASCII characters.
struct ByteFacts {
  bool refusedReference = true;
  bool comment = true;
  bool utf8 = false;
};
ByteFacts ReadByteFacts(const char* iBytes, std::size_t iSize, pugi::xml_encoding iEncoding);

// The fault of the first refused reference in a text or an attribute value of the document,
// parsed with iFlags but with references left as they are; null when there is none or when the
// bytes do not parse. oOffset is where the reference stands in the bytes (0 when the encoding
// does not tell).
const char* RefusedReference(const char* iBytes, std::size_t iSize, unsigned int iFlags,
                             pugi::xml_encoding iEncoding, std::ptrdiff_t& oOffset);

}  // namespace plx_xml
