// Edits that the platform's two string classes make the same way on their code units: bytes in
// PLXString, UTF-16 units in PLXUnicodeString.
#pragma once

#include <algorithm>
#include <cstddef>
#include <string>
#include <string_view>
#include <utility>

#include "PLXStripMode.h"

namespace plx_strings {

// The units of [iStart, iStart + iLength) that lie inside iText; never reads outside it.
template <class Char>
std::basic_string<Char> ClampedSubString(const std::basic_string<Char>& iText, int iStart,
                                         int iLength) {
  const long long size = static_cast<long long>(iText.size());
  const long long begin = std::clamp(static_cast<long long>(iStart), 0LL, size);
  const long long end =
      std::clamp(static_cast<long long>(iStart) + static_cast<long long>(iLength), begin, size);
  return iText.substr(static_cast<std::size_t>(begin), static_cast<std::size_t>(end - begin));
}

// Replaces every occurrence of iOld in ioText, left to right, without rescanning inserted text,
// and returns the number replaced; an empty iOld replaces nothing. iOld and iNew may be ioText.
template <class Char>
int ReplaceAllUnits(std::basic_string<Char>& ioText, const std::basic_string<Char>& iOld,
                    const std::basic_string<Char>& iNew) {
  if (iOld.empty()) return 0;
  const std::basic_string_view<Char> text(ioText);
  std::size_t found = text.find(iOld);
  if (found == text.npos) return 0;
  std::basic_string<Char> result;
  result.reserve(ioText.size() + (iNew.size() > iOld.size() ? iNew.size() - iOld.size() : 0));
  std::size_t copied = 0;
  int count = 0;
  do {
    result.append(text.substr(copied, found - copied));
    result.append(iNew);
    copied = found + iOld.size();
    ++count;
    found = text.find(iOld, copied);
  } while (found != text.npos);
  result.append(text.substr(copied));
  ioText = std::move(result);
  return count;
}

// Removes the runs of iUnit at the end or ends iMode names.
template <class Char>
void StripUnits(std::basic_string<Char>& ioText, PLXStripMode iMode, Char iUnit) {
  if (iMode == PLXStripModeTrailing || iMode == PLXStripModeBoth) {
    const std::size_t last = ioText.find_last_not_of(iUnit);
    ioText.erase(last == ioText.npos ? 0 : last + 1);
  }
  if (iMode == PLXStripModeLeading || iMode == PLXStripModeBoth) {
    const std::size_t first = ioText.find_first_not_of(iUnit);
    ioText.erase(0, first == ioText.npos ? ioText.size() : first);
  }
}

}  // namespace plx_strings
