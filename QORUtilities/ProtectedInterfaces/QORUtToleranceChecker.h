/// @file
/// Equality of numbers and geometric values within the model resolution (0.001, absolute): two
/// values are equal when every component differs by strictly less. A NaN is equal to nothing.
#pragma once

#include "QORUtGeneralExport.h"

class PLXMath3x3Matrix;
class PLXMathAxis;
class PLXMathPoint;
class PLXMathTransformation;
class PLXMathVector;

class ExportedByQORUtGeneral QORUtToleranceChecker {
 public:
  static bool EqualWithinTolerance(const double& iFirst, const double& iSecond);
  /// x, y and z each within tolerance.
  static bool EqualWithinTolerance(const PLXMathPoint& iFirst, const PLXMathPoint& iSecond);
  /// Component by component, not by angle.
  static bool EqualWithinTolerance(const PLXMathVector& iFirst, const PLXMathVector& iSecond);
  /// The three columns, as vectors.
  static bool EqualWithinTolerance(const PLXMath3x3Matrix& iFirst, const PLXMath3x3Matrix& iSecond);
  /// The translations, then the matrices.
  static bool EqualWithinTolerance(const PLXMathTransformation& iFirst,
                                   const PLXMathTransformation& iSecond);
  /// The origins, then the three directions, as vectors.
  static bool EqualWithinTolerance(const PLXMathAxis& iFirst, const PLXMathAxis& iSecond);
};
