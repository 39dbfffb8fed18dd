/*
 * Writes JSON straight to a stream, piece by piece, with no tree in memory. Each key, value or
 * opening bracket first passes through BeforeValue, which decides from two flags whether a comma
 * is due, and texts go through QorutJsonString. No stack of open containers is kept, so the caller
 * must balance the Begin and End calls and give each Key exactly one value; nothing here checks
 * it.
 */
#include "QorutJson.h"

#include <cstdint>
#include <cstdio>
#include <ostream>

namespace {

// The length of the valid UTF-8 sequence at the start of iText, or 0 if it is not one
// (overlong forms, surrogates and values past U+10FFFF are not valid).
std::size_t ValidSequenceLength(std::string_view iText) {
  const auto byte = [&](std::size_t i) { return static_cast<unsigned char>(iText[i]); };
  // The text must not be empty: the lead byte is read before any length is checked.
  const unsigned char lead = byte(0);
  std::size_t length = 0;
  std::uint32_t code = 0;
  // The smallest code that needs this length. The bytes C0 AF decode to 0x2F, below 0x80, and are
  // refused as overlong.
  std::uint32_t least = 0;
  if (lead < 0x80) return 1;
  if ((lead & 0xE0) == 0xC0) {
    length = 2, code = lead & 0x1Fu, least = 0x80;
  } else if ((lead & 0xF0) == 0xE0) {
    length = 3, code = lead & 0x0Fu, least = 0x800;
  } else if ((lead & 0xF8) == 0xF0) {
    length = 4, code = lead & 0x07u, least = 0x10000;
  } else {
    return 0;
  }
  if (iText.size() < length) return 0;
  for (std::size_t i = 1; i < length; ++i) {
    if ((byte(i) & 0xC0) != 0x80) return 0;
    code = (code << 6) | (byte(i) & 0x3Fu);
  }
  if (code < least || code > 0x10FFFF || (code >= 0xD800 && code <= 0xDFFF)) return 0;
  return length;
}

}  // namespace

std::string QorutJsonString(std::string_view iText) {
  std::string json;
  json.reserve(iText.size() + 2);
  json.push_back('"');
  while (!iText.empty()) {
    const auto c = static_cast<unsigned char>(iText.front());
    if (c >= 0x80) {
      const std::size_t length = ValidSequenceLength(iText);
      if (length == 0) {
        json += "\xEF\xBF\xBD";
        // Only the bad byte is skipped, so what follows is still read: E2 41 42 gives U+FFFD and
        // then "AB".
        iText.remove_prefix(1);
      } else {
        json.append(iText.substr(0, length));
        iText.remove_prefix(length);
      }
      continue;
    }
    iText.remove_prefix(1);
    switch (c) {
      case '"':
        json += "\\\"";
        break;
      case '\\':
        json += "\\\\";
        break;
      case '\n':
        json += "\\n";
        break;
      case '\r':
        json += "\\r";
        break;
      case '\t':
        json += "\\t";
        break;
      case '\b':
        json += "\\b";
        break;
      case '\f':
        json += "\\f";
        break;
      default:
        if (c < 0x20) {
          char escaped[8];
          std::snprintf(escaped, sizeof escaped, "\\u%04x", c);
          json += escaped;
        } else {
          json.push_back(static_cast<char>(c));
        }
    }
  }
  json.push_back('"');
  return json;
}

// In {"a":1,"b":2} the first key finds _first set and writes no comma, each value only clears
// _afterKey, and the second key writes the comma.
void QorutJsonWriter::BeforeValue() {
  if (_afterKey) {
    _afterKey = false;
    return;
  }
  if (!_first) _out << ',';
  _first = false;
}

void QorutJsonWriter::BeginObject() {
  BeforeValue();
  _out << '{';
  _first = true;
}

void QorutJsonWriter::EndObject() {
  _out << '}';
  _first = false;
}

void QorutJsonWriter::BeginArray() {
  BeforeValue();
  _out << '[';
  _first = true;
}

void QorutJsonWriter::EndArray() {
  _out << ']';
  // The closed array now counts as an element of its parent. After an empty one _first would still
  // be true, and the next element would lack its comma.
  _first = false;
}

void QorutJsonWriter::Key(std::string_view iName) {
  BeforeValue();
  _out << QorutJsonString(iName) << ':';
  _afterKey = true;
}

void QorutJsonWriter::Value(std::string_view iText) {
  BeforeValue();
  _out << QorutJsonString(iText);
}

void QorutJsonWriter::Null() {
  BeforeValue();
  _out << "null";
}

void QorutJsonWriter::Bool(bool iValue) {
  BeforeValue();
  _out << (iValue ? "true" : "false");
}

void QorutJsonWriter::Number(long long iValue) {
  BeforeValue();
  _out << iValue;
}

void QorutJsonWriter::Finish() { _out << '\n'; }
