// Arbitrary tags and texts through RetrieveXMLData, closing tags before opening ones included.
// The value must be the text between the first opening tag and the first closing tag after it,
// the found flag must tell whether both exist, the list form must append exactly the non-empty
// values, and a value built by BuildTemplateXML that holds no closing tag (under a tag without
// angle brackets) must come back.
// The first byte of the input gives the length of the tag; the rest is the text.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>

#include "PLXListValPLXUnicodeString.h"
#include "PLXUnicodeString.h"
#include "QORUtXMLServices.h"

namespace {

void Check(bool iCondition) {
  if (!iCondition) std::abort();
}

// The expected value over the code units, and whether both tags were found.
std::u16string Expected(const std::u16string& iText, const std::u16string& iTag, bool& oFound) {
  oFound = false;
  const std::u16string opening = u"<" + iTag + u">";
  const std::u16string closing = u"</" + iTag + u">";
  const std::size_t openingAt = iText.find(opening);
  if (openingAt == std::u16string::npos) return {};
  const std::size_t valueAt = openingAt + opening.size();
  const std::size_t closingAt = iText.find(closing, valueAt);
  if (closingAt == std::u16string::npos) return {};
  oFound = true;
  return iText.substr(valueAt, closingAt - valueAt);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* iData, std::size_t iSize) {
  if (iSize == 0) return 0;
  const std::size_t tagSize = iData[0] % 16 < iSize - 1 ? iData[0] % 16 : iSize - 1;
  const char* bytes = reinterpret_cast<const char*>(iData + 1);
  PLXUnicodeString tag;
  tag.BuildFromUTF8(bytes, tagSize);
  PLXUnicodeString text;
  text.BuildFromUTF8(bytes + tagSize, iSize - 1 - tagSize);

  bool expectedFound = false;
  const std::u16string expected = Expected(text.Data(), tag.Data(), expectedFound);
  bool found = !expectedFound;
  const PLXUnicodeString value = QORUtXMLServices::RetrieveXMLData(text, tag, &found);
  Check(found == expectedFound);
  Check(value.Data() == expected);
  Check(QORUtXMLServices::RetrieveXMLData(text, tag) == value);

  PLXListValPLXUnicodeString texts;
  texts.Append(text);
  texts.Append(PLXUnicodeString());
  texts.Append(text);
  PLXListValPLXUnicodeString values;
  QORUtXMLServices::RetrieveXMLData(texts, tag, values);
  Check(values.Size() == (value.IsEmpty() ? 0 : 2));

  // The text as a value wrapped in the tag comes back unless it holds the closing tag. (A tag
  // holding "<" or ">" could make a closing tag that starts inside the value and ends in the
  // real one.)
  const PLXUnicodeString wrapped = QORUtXMLServices::BuildTemplateXML(text, tag);
  if (text.SearchSubString("</" + tag + ">") < 0 && tag.SearchSubString("<") < 0 &&
      tag.SearchSubString(">") < 0) {
    Check(QORUtXMLServices::RetrieveXMLData(wrapped, tag, &found) == text);
    Check(found);
  }
  return 0;
}
