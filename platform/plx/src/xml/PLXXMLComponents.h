// What the DOM components of the platform's XML services share: the registration of their
// interfaces, the conversions between the platform's strings and the tree's UTF-8 texts, and the
// rules for names and comment texts. Internal to the platform.
#pragma once

#include <string>
#include <string_view>

#include "PLXUnicodeString.h"

namespace plx_xml {

// Makes the DOM interfaces answer queries; safe to call any number of times.
void RegisterInterfaces();

std::string ToUTF8(const PLXUnicodeString& iText);
PLXUnicodeString FromUTF8(const char* iText);
// Whether a byte may start a name, or stand in one, as pugixml reads names (every byte of a
// multi-byte character may).
bool IsNameStart(unsigned char iChar);
bool IsNameChar(unsigned char iChar);
// Whether iName is an XML name (for tags and attribute names).
bool IsXMLName(const std::string& iName);
// Whether iText may stand in a comment: no "--" and no "-" at its end.
bool IsCommentText(std::string_view iText);

}  // namespace plx_xml
