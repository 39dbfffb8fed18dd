/*
 * Holds a colour as three doubles, nominally 0 to 1, and converts it to and from integers. Packed
 * and array input are stored as doubles, and scaling by 255 happens only on integer output and on
 * comparison. Equality and ordering compare the scaled unsigned values, so colours differing by
 * less than a step can be equal, and neither looks at _inputID.
 */
#include "QORCVColor.h"

#include <climits>
#include <cmath>

namespace {

// A channel times 255, truncated towards zero into an int; NaN gives 0, values beyond the int
// range the nearest int.
int ScaledToInt(double iChannel) {
  const double scaled = std::trunc(iChannel * 255.0);
  // NaN needs its own test because both range comparisons below are false for it, and converting
  // it to int is undefined.
  if (std::isnan(scaled)) return 0;
  if (scaled >= static_cast<double>(INT_MAX)) return INT_MAX;
  if (scaled <= static_cast<double>(INT_MIN)) return INT_MIN;
  return static_cast<int>(scaled);
}

// A channel times 255, truncated towards zero into an unsigned int; NaN and negative values give
// 0, values beyond the range its maximum.
unsigned int ScaledToUnsigned(double iChannel) {
  const double scaled = std::trunc(iChannel * 255.0);
  // Written as a negated test so that NaN, which fails every comparison, also ends here.
  if (!(scaled > 0.0)) return 0u;
  if (scaled >= static_cast<double>(UINT_MAX)) return UINT_MAX;
  return static_cast<unsigned int>(scaled);
}

}  // namespace

QORCVColor::QORCVColor(double iRed, double iGreen, double iBlue, std::int32_t iInputID)
    : _red(iRed), _green(iGreen), _blue(iBlue), _inputID(iInputID) {}

// Red is the lowest byte: 0x0000FF80 gives red 128/255, green 1.0 and blue 0.0. Bits 24 to 31 are
// ignored.
void QORCVColor::SetColor(int iPacked) {
  const unsigned int packed = static_cast<unsigned int>(iPacked);
  _red = static_cast<double>(packed & 255u) / 255.0;
  _green = static_cast<double>((packed >> 8) & 255u) / 255.0;
  _blue = static_cast<double>((packed >> 16) & 255u) / 255.0;
}

void QORCVColor::SetColor(const double* iChannels) {
  _red = iChannels[0];
  _green = iChannels[1];
  _blue = iChannels[2];
}

void QORCVColor::GetColor(double* oChannels) const {
  oChannels[0] = _red;
  oChannels[1] = _green;
  oChannels[2] = _blue;
}

// Values are not limited to 0..255: 0.5 gives 127, 2.0 gives 510 and -1.0 gives -255.
void QORCVColor::GetColor(int* oChannels) const {
  oChannels[0] = ScaledToInt(_red);
  oChannels[1] = ScaledToInt(_green);
  oChannels[2] = ScaledToInt(_blue);
}

// Negative channels count as 0 here, so -1.0 equals 0.0 although GetColor returns different
// integers for them.
bool QORCVColor::operator==(const QORCVColor& iOther) const {
  return ScaledToUnsigned(_red) == ScaledToUnsigned(iOther._red) &&
         ScaledToUnsigned(_green) == ScaledToUnsigned(iOther._green) &&
         ScaledToUnsigned(_blue) == ScaledToUnsigned(iOther._blue);
}

// Orders by red, then green, then blue, on the same scaled values as operator==, so two colours
// are equivalent in a sorted container exactly when they are equal.
bool QORCVColor::operator<(const QORCVColor& iOther) const {
  const unsigned int red = ScaledToUnsigned(_red), otherRed = ScaledToUnsigned(iOther._red);
  if (red != otherRed) return red < otherRed;
  const unsigned int green = ScaledToUnsigned(_green), otherGreen = ScaledToUnsigned(iOther._green);
  if (green != otherGreen) return green < otherGreen;
  return ScaledToUnsigned(_blue) < ScaledToUnsigned(iOther._blue);
}
