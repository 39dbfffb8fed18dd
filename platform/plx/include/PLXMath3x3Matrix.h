/// @file
/// A 3x3 matrix of the platform's mathematics, seen through its three columns; it maps vectors
/// (column vectors) and composes by multiplication.
#pragma once

#include "PLXMathVector.h"
#include "PLXPlatformExport.h"

class ExportedByPLXPlatform PLXMath3x3Matrix {
 public:
  /// The identity.
  PLXMath3x3Matrix() noexcept;
  /// The matrix with these columns.
  PLXMath3x3Matrix(const PLXMathVector& iFirstColumn, const PLXMathVector& iSecondColumn,
                   const PLXMathVector& iThirdColumn) noexcept;
  /// The rotation by iAngle radians about iAxis, counter-clockwise seen from the tip of the
  /// axis. An axis without a direction gives the identity.
  PLXMath3x3Matrix(const PLXMathVector& iAxis, double iAngle) noexcept;

  PLXMathVector GetFirstColumn() const noexcept;
  PLXMathVector GetSecondColumn() const noexcept;
  PLXMathVector GetThirdColumn() const noexcept;
  /// The coefficient at iRow and iColumn, both from 0 to 2; 0.0 outside that range.
  double GetCoef(int iRow, int iColumn) const noexcept;
  void SetCoef(int iRow, int iColumn, double iValue) noexcept;

  PLXMathVector operator*(const PLXMathVector& iVector) const noexcept;
  PLXMath3x3Matrix operator*(const PLXMath3x3Matrix& iOther) const noexcept;

 private:
  /// Row-major coefficients.
  double _coef[3][3];
};

/// Exact coefficient equality.
ExportedByPLXPlatform bool operator==(const PLXMath3x3Matrix& iLeft,
                                      const PLXMath3x3Matrix& iRight) noexcept;
