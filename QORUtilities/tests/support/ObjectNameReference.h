// The order of object names read straight from its definition: both names are split into their
// runs of digits and of other characters, and the runs are compared pair by pair with the
// platform's own operations. Slow, and kept that way: the library's in-place comparison is
// checked against it.
#pragma once

#include <cstddef>
#include <string>

#include "PLXListValPLXUnicodeString.h"
#include "PLXUnicodeString.h"
#include "QORUtStringUtils.h"

// The digits of a digit run without its leading zeros, as UTF-8.
inline std::string SignificantDigits(const PLXUnicodeString& iRun) {
  const std::string digits = iRun.ConvertToUTF8();
  const std::size_t first = digits.find_first_not_of('0');
  return first == std::string::npos ? std::string() : digits.substr(first);
}

// Whether the number a digit run writes lies within the range of an int, where the platform's
// "%d" reading gives it exactly.
inline bool DigitRunFitsInInt(const PLXUnicodeString& iRun) {
  const std::string digits = SignificantDigits(iRun);
  return digits.size() < 10 || (digits.size() == 10 && digits <= "2147483647");
}

// Exact comparison of the numbers that two digit runs write, for the runs beyond an int, whose
// "%d" reading has no defined result: fewer significant digits is smaller, then digit by digit.
inline bool DigitRunLess(const PLXUnicodeString& iA, const PLXUnicodeString& iB, bool& oEqual) {
  const std::string a = SignificantDigits(iA);
  const std::string b = SignificantDigits(iB);
  oEqual = a == b;
  return a.size() != b.size() ? a.size() < b.size() : a < b;
}

// True when iA orders before iB.
inline bool ReferenceLessForObjectName(const PLXUnicodeString& iA, const PLXUnicodeString& iB) {
  PLXListValPLXUnicodeString runsA;
  PLXListValPLXUnicodeString runsB;
  QORUtStringUtils::SplitStringWithNumbers(iA, runsA);
  QORUtStringUtils::SplitStringWithNumbers(iB, runsB);
  const int pairs = runsA.Size() < runsB.Size() ? runsA.Size() : runsB.Size();
  for (int k = 1; k <= pairs; ++k) {
    const PLXUnicodeString& runA = runsA[k];
    const PLXUnicodeString& runB = runsB[k];
    const bool fallback = runA < runB;
    const bool numericA = QORUtStringUtils::IsNumeric(runA);
    const bool numericB = QORUtStringUtils::IsNumeric(runB);
    if (numericA && numericB) {
      if (!DigitRunFitsInInt(runA) || !DigitRunFitsInInt(runB)) {
        bool equal = false;
        const bool less = DigitRunLess(runA, runB, equal);
        if (!equal) return less;
        continue;
      }
      int numberA = -1;
      int numberB = -1;
      const bool readA = runA.ConvertToNum(&numberA, "%d") > 0;
      const bool readB = runB.ConvertToNum(&numberB, "%d") > 0;
      if (!readA || !readB) return fallback;
      if (numberA != numberB) return numberA < numberB;
    } else if (!numericA && !numericB) {
      if (runA.CompareIgnoringCase(runB) != PLXUnicodeString::CaseIdentical) return fallback;
    } else {
      return fallback;
    }
  }
  return runsB.Size() > runsA.Size();
}

// ReferenceLessForObjectName as a function object, for sorting.
struct ReferenceObjectNameLess {
  bool operator()(const PLXUnicodeString& iA, const PLXUnicodeString& iB) const {
    return ReferenceLessForObjectName(iA, iB);
  }
};
