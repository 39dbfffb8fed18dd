/// @file
/// Small geometric functions on the platform's mathematics: an orthonormal pair for a vector,
/// plane coincidence, rounding to steps and the transformation of a bounding box.
#pragma once

#include "QORUtGeneralExport.h"

class PLXMathBox;
class PLXMathPlane;
class PLXMathTransformation;
class PLXMathVector;

class ExportedByQORUtGeneral QORUtMathUtils {
 public:
  /// Two unit vectors oFirst and oSecond with oFirst x oSecond = the direction of iVector. False,
  /// with both outputs unchanged, for a vector shorter than 0.001 or one that is not finite.
  static bool GetOrthogonal(const PLXMathVector& iVector, PLXMathVector& oFirst,
                            PLXMathVector& oSecond);
  /// Whether the planes coincide: iFirst's origin lies within the default length tolerance of
  /// iSecond, and their first and their second directions are parallel.
  static bool IsSame(const PLXMathPlane& iFirst, const PLXMathPlane& iSecond);
  /// iValue rounded to a multiple of iStep, halves away from zero; iValue itself when iStep is
  /// 1e-6 or less, or when iValue / iStep does not fit a 32-bit integer.
  static double Round(const double& iValue, const double& iStep);
  /// iValue truncated to a multiple of s, the multiple of ten nearest iValue * iFactor; iValue
  /// itself when s is not positive or a quotient does not fit a 32-bit integer.
  static double RoundDown(double iValue, double iFactor);
  /// iValue / iStep (plus 0.5 unless iTruncate) truncated towards zero, times iStep; iValue
  /// itself when iStep is 0 or the quotient does not fit a 32-bit integer.
  static double RoundOff(double iValue, double iStep, bool iTruncate);
  /// oBox receives the box that holds the eight transformed corners of iBox (empty for an empty
  /// iBox). Always true.
  static bool TransformBoundingBox(const PLXMathBox& iBox,
                                   const PLXMathTransformation& iTransformation, PLXMathBox& oBox);
};
