/// @file
/// A vector of the platform's mathematics: three double components with the usual linear
/// algebra. PLXMathI, PLXMathJ and PLXMathK are the unit vectors along x, y and z.
#pragma once

#include "PLXPlatformExport.h"
#include "PLXTypes.h"

/// The default angle, in radians, within which IsParallel takes two vectors as parallel.
inline constexpr double PLXMathAngleTolerance = 1e-10;

class ExportedByPLXPlatform PLXMathVector {
 public:
  /// The null vector.
  constexpr PLXMathVector() noexcept = default;
  constexpr PLXMathVector(double iX, double iY, double iZ) noexcept : _x(iX), _y(iY), _z(iZ) {}
  explicit PLXMathVector(const double iCoord[3]) noexcept;

  double GetX() const noexcept { return _x; }
  double GetY() const noexcept { return _y; }
  double GetZ() const noexcept { return _z; }
  void GetCoord(double& oX, double& oY, double& oZ) const noexcept;
  void GetCoord(double oCoord[3]) const noexcept;
  void SetCoord(double iX, double iY, double iZ) noexcept;
  void SetCoord(const double iCoord[3]) noexcept;

  double SquareNorm() const noexcept;
  double Norm() const noexcept;
  /// Divides the vector by its length. A vector whose length is zero or not finite is left
  /// unchanged and E_FAIL is returned; otherwise S_OK.
  HRESULT Normalize() noexcept;
  /// Nonzero when the two vectors lie along one line, in the same or the opposite sense, within
  /// iAngleTolerance radians. A null or non-finite vector is parallel to nothing.
  int IsParallel(const PLXMathVector& iOther,
                 double iAngleTolerance = PLXMathAngleTolerance) const noexcept;

  PLXMathVector& operator+=(const PLXMathVector& iOther) noexcept;
  PLXMathVector& operator-=(const PLXMathVector& iOther) noexcept;
  PLXMathVector& operator*=(double iFactor) noexcept;

  /// Exact component equality.
  friend bool operator==(const PLXMathVector& iLeft, const PLXMathVector& iRight) noexcept {
    return iLeft._x == iRight._x && iLeft._y == iRight._y && iLeft._z == iRight._z;
  }

 protected:
  double _x = 0.0;
  double _y = 0.0;
  double _z = 0.0;
};

ExportedByPLXPlatform PLXMathVector operator+(const PLXMathVector& iLeft,
                                              const PLXMathVector& iRight) noexcept;
ExportedByPLXPlatform PLXMathVector operator-(const PLXMathVector& iLeft,
                                              const PLXMathVector& iRight) noexcept;
ExportedByPLXPlatform PLXMathVector operator-(const PLXMathVector& iVector) noexcept;
ExportedByPLXPlatform PLXMathVector operator*(double iFactor,
                                              const PLXMathVector& iVector) noexcept;
ExportedByPLXPlatform PLXMathVector operator*(const PLXMathVector& iVector,
                                              double iFactor) noexcept;
ExportedByPLXPlatform PLXMathVector operator/(const PLXMathVector& iVector,
                                              double iDivisor) noexcept;
/// The dot product.
ExportedByPLXPlatform double operator*(const PLXMathVector& iLeft,
                                       const PLXMathVector& iRight) noexcept;
/// The cross product.
ExportedByPLXPlatform PLXMathVector operator^(const PLXMathVector& iLeft,
                                              const PLXMathVector& iRight) noexcept;

ExportedByPLXPlatform extern const PLXMathVector PLXMathI;
ExportedByPLXPlatform extern const PLXMathVector PLXMathJ;
ExportedByPLXPlatform extern const PLXMathVector PLXMathK;
