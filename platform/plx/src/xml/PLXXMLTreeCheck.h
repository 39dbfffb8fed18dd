// The check of a parsed tree for what pugixml accepts but a document must not hold: an element
// with two attributes of one name, a comment that holds "--" or ends with "-", and a name or
// text that is not well-formed UTF-8. Internal to the platform.
#pragma once

#include <pugixml.hpp>

namespace plx_xml {

// The fault of the first node below iRoot, in document order, that breaks one of the rules, or
// null. iCheckEncoding asks for the UTF-8 check of every name and text (needed when the bytes
// were not read as UTF-8), iCheckComments for the check of every comment (needed only when the
// bytes may hold one). The tree is left as it is.
const char* TreeFault(pugi::xml_node iRoot, bool iCheckEncoding, bool iCheckComments);

}  // namespace plx_xml
