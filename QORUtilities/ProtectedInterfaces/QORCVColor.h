/// @file
/// A face colour in the form the importing application gives it: red, green and blue from 0 to 1
/// and the input identifier. Colours compare at the precision of 8-bit channels.
#pragma once

#include <cstdint>

#include "QORUtGeneralExport.h"

class ExportedByQORUtGeneral QORCVColor {
 public:
  /// Black, input identifier 0.
  QORCVColor() = default;
  QORCVColor(double iRed, double iGreen, double iBlue, std::int32_t iInputID);
  QORCVColor(const QORCVColor& iOther) = default;
  QORCVColor& operator=(const QORCVColor& iOther) = default;

  /// The channels of a packed value, red in the lowest byte, then green, then blue.
  void SetColor(int iPacked);
  /// Copies three doubles in (red, green, blue).
  void SetColor(const double* iChannels);
  /// Copies the three channels out.
  void GetColor(double* oChannels) const;
  /// Each channel times 255, truncated towards zero. A channel outside what an int holds gives
  /// the nearest int, NaN gives 0.
  void GetColor(int* oChannels) const;
  std::int32_t GetInputID() const { return _inputID; }
  void SetInputID(std::int32_t iInputID) { _inputID = iInputID; }

  /// Compare each channel times 255 truncated to an unsigned integer (negative channels and NaN
  /// count as 0, values beyond the unsigned range as its maximum).
  bool operator==(const QORCVColor& iOther) const;
  bool operator!=(const QORCVColor& iOther) const { return !(*this == iOther); }
  /// Red first, then green, then blue, on the same truncated values.
  bool operator<(const QORCVColor& iOther) const;
  /// Every colour counts as set.
  bool IsAnyColorSet() const { return true; }

 private:
  double _red = 0.0;
  double _green = 0.0;
  double _blue = 0.0;
  std::int32_t _inputID = 0;
};
