// Three arbitrary names ordered by QORUtStringUtils::LessForObjectName: every pair gives what the
// straightforward reading of the order gives (tests/support/ObjectNameReference.h), and the order
// is irreflexive, asymmetric and transitive, with a transitive equivalence, as sorting needs.
//
// Input: one control byte, then the three names separated by 0xFF bytes. Control bit 0: the
// bytes are raw UTF-16 code units (two bytes each) instead of UTF-8; bit 1: each byte picks a
// character of a small alphabet of digits, letters, points and spaces, so that runs of digits
// meet often.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <iterator>
#include <vector>

#include "ObjectNameReference.h"
#include "PLXUnicodeString.h"
#include "QORUtStringUtils.h"

namespace {

void Check(bool iCondition) {
  if (!iCondition) std::abort();
}

constexpr char16_t kAlphabet[] = {u'0', u'0', u'1', u'2', u'9',      u'a',      u'A', u'b',
                                  u'.', u' ', u'-', u'~', u'\u00E9', u'\xD800', u'\0'};

PLXUnicodeString MakeName(const std::uint8_t* iData, std::size_t iSize, std::uint8_t iControl) {
  if (iControl & 0x02) {
    PLXUnicodeString name;
    for (std::size_t i = 0; i < iSize; ++i) {
      name.Append(PLXUnicodeChar(kAlphabet[iData[i] % std::size(kAlphabet)]));
    }
    return name;
  }
  if (iControl & 0x01) {
    PLXUnicodeString name;
    for (std::size_t i = 0; i + 1 < iSize; i += 2) {
      name.Append(PLXUnicodeChar(static_cast<char16_t>(iData[i] | (iData[i + 1] << 8))));
    }
    return name;
  }
  return PLXUnicodeString(reinterpret_cast<const char*>(iData), static_cast<int>(iSize));
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* iData, std::size_t iSize) {
  if (iSize == 0) return 0;
  const std::uint8_t control = iData[0];
  std::vector<PLXUnicodeString> names;
  std::size_t start = 1;
  for (std::size_t i = 1; i <= iSize && names.size() < 3; ++i) {
    if (i == iSize || iData[i] == 0xFF) {
      names.push_back(MakeName(iData + start, i - start, control));
      start = i + 1;
    }
  }
  while (names.size() < 3) names.push_back(names.back());

  const QORUtStringUtils::LessForObjectName less;
  bool before[3][3];
  for (int x = 0; x < 3; ++x) {
    for (int y = 0; y < 3; ++y) {
      before[x][y] = less(names[static_cast<std::size_t>(x)], names[static_cast<std::size_t>(y)]);
      Check(before[x][y] == ReferenceLessForObjectName(names[static_cast<std::size_t>(x)],
                                                       names[static_cast<std::size_t>(y)]));
    }
  }
  for (int x = 0; x < 3; ++x) {
    Check(!before[x][x]);
    for (int y = 0; y < 3; ++y) {
      Check(!(before[x][y] && before[y][x]));
      for (int z = 0; z < 3; ++z) {
        if (before[x][y] && before[y][z]) Check(before[x][z]);
        const bool equivalentXY = !before[x][y] && !before[y][x];
        const bool equivalentYZ = !before[y][z] && !before[z][y];
        if (equivalentXY && equivalentYZ) Check(!before[x][z] && !before[z][x]);
      }
    }
  }
  return 0;
}
