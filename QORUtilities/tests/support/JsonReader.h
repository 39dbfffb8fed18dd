// A strict JSON reader for tests of the tool's --json output: it accepts exactly RFC 8259 text
// (UTF-8, no control characters in strings, valid escapes and surrogate pairs) and gives a tree.
#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace qorut_test {

// Parses JSON text into a tree of values by recursive descent, in one forward pass. Read builds a
// reader and calls ReadValue, which picks a branch by the next character; objects and arrays call
// back into ReadValue for their contents. The parsing methods share one cursor, advance it past
// what they accept and report failure as false. A failure does not rewind the cursor: it passes up
// through every caller and Read drops the partly filled tree.
struct JsonValue {
  enum class Kind { Null, Bool, Number, String, Array, Object } kind = Kind::Null;
  bool boolean = false;
  double number = 0.0;
  // Holds the decoded string: escapes are already resolved and the bytes are UTF-8.
  std::string text;
  std::vector<JsonValue> elements;
  // A vector rather than a map, so members keep the order of the text and a repeated name keeps
  // all its entries.
  std::vector<std::pair<std::string, JsonValue>> members;

  // The member named iName of an object, or null when there is none.
  const JsonValue* Find(std::string_view iName) const {
    // With a repeated name the first entry wins. A value that is not an object has no members and
    // so gives null. The pointer leads into this value's own vector and lasts only as long as that
    // is unchanged.
    for (const auto& [name, value] : members)
      if (name == iName) return &value;
    return nullptr;
  }
};

class JsonReader {
 public:
  // The value iText holds, or nothing when it is not exactly one valid JSON value (blank space
  // around it allowed).
  static std::optional<JsonValue> Read(std::string_view iText) {
    JsonReader reader(iText);
    JsonValue value;
    if (!reader.ReadValue(value, 0)) return std::nullopt;
    reader.SkipSpace();
    // Anything left after the value refuses the text, so "1 2" or "nullx" fails here although its
    // start parsed.
    if (reader._at != iText.size()) return std::nullopt;
    return value;
  }

 private:
  explicit JsonReader(std::string_view iText) : _text(iText) {}

  void SkipSpace() {
    while (_at < _text.size() &&
           (_text[_at] == ' ' || _text[_at] == '\n' || _text[_at] == '\r' || _text[_at] == '\t'))
      ++_at;
  }
  // Skips blank space first, then consumes iChar only if it is next; on a mismatch the caller can
  // still try another character.
  bool Take(char iChar) {
    SkipSpace();
    if (_at < _text.size() && _text[_at] == iChar) return ++_at, true;
    return false;
  }
  bool Literal(std::string_view iWord) {
    // Near the end substr gives a shorter piece, which cannot equal the word, so no length check
    // is needed.
    if (_text.substr(_at, iWord.size()) != iWord) return false;
    _at += iWord.size();
    return true;
  }

  bool ReadValue(JsonValue& oValue, int iDepth) {
    // Bounds the recursion, and with it the stack: the outermost value has depth 0, and a value at
    // depth 201 is refused.
    if (iDepth > 200) return false;
    SkipSpace();
    if (_at >= _text.size()) return false;
    const char c = _text[_at];
    if (c == '{') return ReadObject(oValue, iDepth);
    if (c == '[') return ReadArray(oValue, iDepth);
    if (c == '"') return oValue.kind = JsonValue::Kind::String, ReadString(oValue.text);
    if (Literal("null")) return oValue.kind = JsonValue::Kind::Null, true;
    if (Literal("true")) return oValue.kind = JsonValue::Kind::Bool, oValue.boolean = true, true;
    // The flag is left at its default of false, which relies on callers passing a fresh value.
    if (Literal("false")) return oValue.kind = JsonValue::Kind::Bool, true;
    return ReadNumber(oValue);
  }

  bool ReadObject(JsonValue& oValue, int iDepth) {
    oValue.kind = JsonValue::Kind::Object;
    ++_at;
    if (Take('}')) return true;
    do {
      SkipSpace();
      std::string name;
      JsonValue member;
      // The quote is checked here because ReadString steps over its first character without
      // looking at it. After a comma this also refuses "{"a":1,}", since a name must follow.
      if (_at >= _text.size() || _text[_at] != '"' || !ReadString(name) || !Take(':') ||
          !ReadValue(member, iDepth + 1))
        return false;
      oValue.members.emplace_back(std::move(name), std::move(member));
    } while (Take(','));
    return Take('}');
  }

  bool ReadArray(JsonValue& oValue, int iDepth) {
    oValue.kind = JsonValue::Kind::Array;
    ++_at;
    if (Take(']')) return true;
    do {
      JsonValue element;
      if (!ReadValue(element, iDepth + 1)) return false;
      oValue.elements.push_back(std::move(element));
    } while (Take(','));
    return Take(']');
  }

  bool ReadNumber(JsonValue& oValue) {
    const std::size_t start = _at;
    if (_at < _text.size() && _text[_at] == '-') ++_at;
    // Moves over a run of digits and returns its length, so a result of 0 means a required digit
    // is missing.
    const auto digits = [&] {
      const std::size_t from = _at;
      while (_at < _text.size() && _text[_at] >= '0' && _text[_at] <= '9') ++_at;
      return _at - from;
    };
    const std::size_t whole = _at;
    // A leading zero must stand alone: "0" and "-0.5" pass, while "01" has a run of two starting
    // with 0 and is refused.
    if (digits() == 0 || (_text[whole] == '0' && _at - whole > 1)) return false;
    // The comma operator steps past the point before counting, so "1." fails for lack of a digit.
    if (_at < _text.size() && _text[_at] == '.' && (++_at, digits() == 0)) return false;
    if (_at < _text.size() && (_text[_at] == 'e' || _text[_at] == 'E')) {
      ++_at;
      if (_at < _text.size() && (_text[_at] == '+' || _text[_at] == '-')) ++_at;
      if (digits() == 0) return false;
    }
    oValue.kind = JsonValue::Kind::Number;
    oValue.number = std::stod(std::string(_text.substr(start, _at - start)));
    return true;
  }

  // Writes one code point in one to four bytes, six bits per continuation byte: 0xE9 becomes C3
  // A9. ReadString combines or refuses surrogates beforehand, so none arrives here.
  static void AppendUtf8(std::string& ioText, std::uint32_t iCode) {
    if (iCode < 0x80) {
      ioText.push_back(static_cast<char>(iCode));
    } else if (iCode < 0x800) {
      ioText.push_back(static_cast<char>(0xC0 | (iCode >> 6)));
      ioText.push_back(static_cast<char>(0x80 | (iCode & 0x3F)));
    } else if (iCode < 0x10000) {
      ioText.push_back(static_cast<char>(0xE0 | (iCode >> 12)));
      ioText.push_back(static_cast<char>(0x80 | ((iCode >> 6) & 0x3F)));
      ioText.push_back(static_cast<char>(0x80 | (iCode & 0x3F)));
    } else {
      ioText.push_back(static_cast<char>(0xF0 | (iCode >> 18)));
      ioText.push_back(static_cast<char>(0x80 | ((iCode >> 12) & 0x3F)));
      ioText.push_back(static_cast<char>(0x80 | ((iCode >> 6) & 0x3F)));
      ioText.push_back(static_cast<char>(0x80 | (iCode & 0x3F)));
    }
  }

  bool ReadHex4(std::uint32_t& oCode) {
    if (_at + 4 > _text.size()) return false;
    oCode = 0;
    for (int i = 0; i < 4; ++i) {
      const char c = _text[_at++];
      oCode <<= 4;
      if (c >= '0' && c <= '9')
        oCode |= static_cast<std::uint32_t>(c - '0');
      else if (c >= 'a' && c <= 'f')
        oCode |= static_cast<std::uint32_t>(c - 'a' + 10);
      else if (c >= 'A' && c <= 'F')
        oCode |= static_cast<std::uint32_t>(c - 'A' + 10);
      else
        return false;
    }
    return true;
  }

  // A raw UTF-8 sequence in a string: its length, or 0 when it is not valid.
  std::size_t Utf8Length() const {
    const auto byte = [&](std::size_t i) { return static_cast<unsigned char>(_text[_at + i]); };
    const unsigned char lead = byte(0);
    std::size_t length = lead < 0x80             ? 1
                         : (lead & 0xE0) == 0xC0 ? 2
                         : (lead & 0xF0) == 0xE0 ? 3
                         : (lead & 0xF8) == 0xF0 ? 4
                                                 : 0;
    // Must precede the loop below, which would otherwise read past the end of a truncated
    // sequence.
    if (length == 0 || _at + length > _text.size()) return 0;
    // The mask keeps the payload bits of the lead byte: 0x1F for length 2, 0x0F for 3, 0x07 for 4.
    // A single byte is taken whole, as the shifted mask would cut bit 6 from a letter such as
    // 0x41.
    std::uint32_t code = length == 1 ? lead : lead & (0x7Fu >> length);
    for (std::size_t i = 1; i < length; ++i) {
      if ((byte(i) & 0xC0) != 0x80) return 0;
      code = (code << 6) | (byte(i) & 0x3Fu);
    }
    // The smallest code point that needs each length, indexed by length. C0 80 decodes to 0, below
    // 0x80, and is refused as overlong.
    const std::uint32_t least[] = {0, 0, 0x80, 0x800, 0x10000};
    if (code < least[length] || code > 0x10FFFF || (code >= 0xD800 && code <= 0xDFFF)) return 0;
    return length;
  }

  bool ReadString(std::string& oText) {
    ++_at;
    while (_at < _text.size()) {
      const auto c = static_cast<unsigned char>(_text[_at]);
      if (c == '"') return ++_at, true;
      if (c < 0x20) return false;
      if (c != '\\') {
        const std::size_t length = Utf8Length();
        if (length == 0) return false;
        oText.append(_text.substr(_at, length));
        _at += length;
        continue;
      }
      if (++_at >= _text.size()) return false;
      const char escape = _text[_at++];
      switch (escape) {
        case '"':
          oText.push_back('"');
          break;
        case '\\':
          oText.push_back('\\');
          break;
        case '/':
          oText.push_back('/');
          break;
        case 'b':
          oText.push_back('\b');
          break;
        case 'f':
          oText.push_back('\f');
          break;
        case 'n':
          oText.push_back('\n');
          break;
        case 'r':
          oText.push_back('\r');
          break;
        case 't':
          oText.push_back('\t');
          break;
        case 'u': {
          std::uint32_t code = 0;
          if (!ReadHex4(code)) return false;
          // A low surrogate is valid only as the second half of a pair, which the next branch
          // consumes, so one met here stands alone.
          if (code >= 0xDC00 && code <= 0xDFFF) return false;
          if (code >= 0xD800 && code <= 0xDBFF) {
            std::uint32_t low = 0;
            if (!Literal("\\u") || !ReadHex4(low) || low < 0xDC00 || low > 0xDFFF) return false;
            // Each half carries ten bits: D83D DE00 gives 0x10000 + 0xF400 + 0x200 = 0x1F600.
            code = 0x10000 + ((code - 0xD800) << 10) + (low - 0xDC00);
          }
          AppendUtf8(oText, code);
          break;
        }
        default:
          return false;
      }
    }
    // The text ended before a closing quote.
    return false;
  }

  // Not owned: the characters must outlive the reader.
  std::string_view _text;
  // Index of the next unread byte; it never passes the size of the text, which substr relies on.
  std::size_t _at = 0;
};

}  // namespace qorut_test
