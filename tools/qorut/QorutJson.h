// JSON output of the tool's listings: a string writer that always gives valid JSON, whatever
// bytes a name or value holds.
#pragma once

#include <iosfwd>
#include <string>
#include <string_view>

// iText as a JSON string, quotes included. The text is read as UTF-8: '"', '\\' and control
// characters are escaped (\n, \t, \r, \b, \f, \u00XX; a NUL byte is \u0000), and a byte that
// does not start or continue a valid UTF-8 sequence becomes U+FFFD. The result is UTF-8.
std::string QorutJsonString(std::string_view iText);

// Writes the members and elements of one JSON value with commas between them. Begin/End pairs
// nest; Key writes a member's name inside an object; Value/Number/Bool write one value.
class QorutJsonWriter {
 public:
  explicit QorutJsonWriter(std::ostream& oOut) : _out(oOut) {}

  void BeginObject();
  void EndObject();
  void BeginArray();
  void EndArray();
  void Key(std::string_view iName);
  void Value(std::string_view iText);
  void Null();
  void Bool(bool iValue);
  void Number(long long iValue);

  // Ends the document with a new line.
  void Finish();

 private:
  void BeforeValue();

  std::ostream& _out;
  bool _first = true;
  bool _afterKey = false;
};
