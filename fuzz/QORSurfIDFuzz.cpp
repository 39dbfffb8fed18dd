// Arbitrary text parsed as a surface identifier: parsing never reads or writes outside the
// record, the counts stay within their slots, parsing is repeatable, and the comparisons form
// a strict order consistent with equality.
//
// Input: UTF-8 text (invalid sequences become U+FFFD); the second half of the input is parsed
// as a second identifier to compare with.
#include <cstddef>
#include <cstdint>
#include <cstdlib>

#include "PLXUnicodeString.h"
#include "QORSurfID.h"

namespace {

void Check(bool iCondition) {
  if (!iCondition) std::abort();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* iData, std::size_t iSize) {
  const char* text = reinterpret_cast<const char*>(iData);
  const PLXUnicodeString whole(text, static_cast<int>(iSize));
  const PLXUnicodeString half(text + iSize / 2, static_cast<int>(iSize - iSize / 2));

  QORSurfID first(whole);
  Check(first.GetIdentifierCount() >= 0 && first.GetIdentifierCount() <= 5);
  Check(first.GetPendingCount() >= 0 && first.GetPendingCount() <= 3);
  Check(first.IsValid());

  QORSurfID again;
  again.ParseInput(whole);
  again.ParseInput(whole);
  Check(again == first && !(again < first) && !(first < again));

  const QORSurfID second(half);
  Check(second.GetIdentifierCount() >= 0 && second.GetIdentifierCount() <= 5);
  const bool less = first < second;
  const bool greater = second < first;
  const bool equal = first == second;
  Check(!(less && greater));
  Check(equal == (!less && !greater));
  return 0;
}
