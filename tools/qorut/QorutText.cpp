// How the qorut commands show the library's texts and paths on a terminal.
#include <cstdio>
#include <string>

#include "PLXUnicodeString.h"
#include "QorutCommands.h"

// Makes library texts printable: control bytes become visible escapes, so a text stays on one
// terminal line, and paths are shown with forward slashes.
std::string QorutVisible(const PLXUnicodeString& iText) {
  std::string visible;
  for (const char byte : iText.ConvertToUTF8()) {
    // Without the cast, bytes above 0x7F would be negative where char is signed and would be
    // escaped; this way UTF-8 letters pass through unchanged.
    const unsigned char code = static_cast<unsigned char>(byte);
    if (code >= 0x20 && code != 0x7F) {
      visible += byte;
    } else if (byte == '\n') {
      visible += "\\n";
    } else if (byte == '\r') {
      visible += "\\r";
    } else if (byte == '\t') {
      visible += "\\t";
    } else {
      char escape[8];
      std::snprintf(escape, sizeof escape, "\\x%02X", static_cast<unsigned int>(code));
      visible += escape;
    }
  }
  return visible;
}

std::string QorutShownPath(const PLXUnicodeString& iPath) {
  std::string text = iPath.ConvertToUTF8();
  for (char& c : text) {
    if (c == '\\') c = '/';
  }
  return text;
}
