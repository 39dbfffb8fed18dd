/*
 * Wraps libuuid: each call copies the bytes between the object and a uuid_t, which the library
 * works on.
 */
#include "PLXUuid.h"

#include <uuid/uuid.h>

#include <cstring>

PLXUuid PLXUuid::Generate() {
  uuid_t raw;
  uuid_generate_random(raw);
  Bytes bytes;
  std::memcpy(bytes.data(), raw, bytes.size());
  return PLXUuid(bytes);
}

bool PLXUuid::Parse(const char* iText, PLXUuid& oUuid) {
  // uuid_parse reads exactly 36 characters; a shorter text must not be read past its end.
  if (!iText || std::strlen(iText) != 36) return false;
  uuid_t raw;
  // Parsing into raw first leaves oUuid unchanged when the text is refused.
  if (uuid_parse(iText, raw) != 0) return false;
  std::memcpy(oUuid._bytes.data(), raw, oUuid._bytes.size());
  return true;
}

void PLXUuid::get(unsigned char (&oBytes)[mByteCount]) const noexcept {
  std::memcpy(oBytes, _bytes.data(), _bytes.size());
}

bool PLXUuid::IsNull() const noexcept {
  for (const unsigned char byte : _bytes) {
    if (byte != 0) return false;
  }
  return true;
}

std::string PLXUuid::ToText() const {
  uuid_t raw;
  std::memcpy(raw, _bytes.data(), _bytes.size());
  // 36 characters and the terminator that uuid_unparse_lower writes; the terminator is left out of
  // the result.
  char text[37];
  uuid_unparse_lower(raw, text);
  return std::string(text, 36);
}
