// The message formatter as its rule reads, for comparing QORUtStringUtils::Format against:
// argument i replaces every "{i}" of the text built so far, for i = 0 to n-1, through the
// platform's ReplaceAll. Also calls Format with a list of one to seven arguments.
#pragma once

#include <cstddef>
#include <stdexcept>
#include <vector>

#include "PLXUnicodeString.h"
#include "QORStringArg.h"
#include "QORUtStringUtils.h"

inline PLXUnicodeString ReferenceFormat(const PLXUnicodeString& iFormat,
                                        const std::vector<PLXUnicodeString>& iArgs) {
  PLXUnicodeString result(iFormat);
  for (std::size_t i = 0; i < iArgs.size(); ++i) {
    PLXUnicodeString placeholder("{");
    placeholder += PLXUnicodeChar(static_cast<char16_t>(u'0' + i));
    placeholder += "}";
    result.ReplaceAll(placeholder, iArgs[i]);
  }
  return result;
}

// Format through the overload that takes as many arguments as iArgs holds (1 to 7).
inline PLXUnicodeString FormatWithList(const PLXUnicodeString& iFormat,
                                       const std::vector<PLXUnicodeString>& iArgs) {
  using U = QORUtStringUtils;
  const std::vector<PLXUnicodeString>& a = iArgs;
  switch (a.size()) {
    case 1:
      return U::Format(iFormat, a[0]);
    case 2:
      return U::Format(iFormat, a[0], a[1]);
    case 3:
      return U::Format(iFormat, a[0], a[1], a[2]);
    case 4:
      return U::Format(iFormat, a[0], a[1], a[2], a[3]);
    case 5:
      return U::Format(iFormat, a[0], a[1], a[2], a[3], a[4]);
    case 6:
      return U::Format(iFormat, a[0], a[1], a[2], a[3], a[4], a[5]);
    case 7:
      return U::Format(iFormat, a[0], a[1], a[2], a[3], a[4], a[5], a[6]);
    default:
      throw std::invalid_argument("Format takes 1 to 7 arguments");
  }
}
