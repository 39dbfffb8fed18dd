/// @file
/// An affine transformation of the platform's mathematics: a 3x3 matrix followed by a
/// translation. Points move by both, vectors by the matrix only.
#pragma once

#include "PLXMath3x3Matrix.h"
#include "PLXMathPoint.h"
#include "PLXMathVector.h"
#include "PLXPlatformExport.h"

class ExportedByPLXPlatform PLXMathTransformation {
 public:
  /// The identity.
  PLXMathTransformation() noexcept = default;
  PLXMathTransformation(const PLXMath3x3Matrix& iMatrix,
                        const PLXMathVector& iTranslation) noexcept;
  /// The translation by iTranslation.
  explicit PLXMathTransformation(const PLXMathVector& iTranslation) noexcept;

  const PLXMath3x3Matrix& GetMatrix() const noexcept { return _matrix; }
  const PLXMathVector& GetVector() const noexcept { return _translation; }
  void SetMatrix(const PLXMath3x3Matrix& iMatrix) noexcept { _matrix = iMatrix; }
  void SetVector(const PLXMathVector& iTranslation) noexcept { _translation = iTranslation; }

  /// Matrix times point, plus the translation.
  PLXMathPoint operator*(const PLXMathPoint& iPoint) const noexcept;
  /// Matrix times vector.
  PLXMathVector operator*(const PLXMathVector& iVector) const noexcept;
  /// This transformation applied after iOther.
  PLXMathTransformation operator*(const PLXMathTransformation& iOther) const noexcept;

 private:
  PLXMath3x3Matrix _matrix;
  PLXMathVector _translation;
};
