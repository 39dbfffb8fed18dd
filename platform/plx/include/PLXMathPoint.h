/// @file
/// A point of the platform's mathematics: three double coordinates. Points differ by vectors and
/// move by vectors.
#pragma once

#include "PLXMathVector.h"
#include "PLXPlatformExport.h"

// Keeps a position distinct in type from a displacement: subtracting two points gives a
// PLXMathVector, while adding or subtracting a vector gives a point again. The compound operators
// change the point in place; the free ones take const operands and return a new value.
class ExportedByPLXPlatform PLXMathPoint {
 public:
  /// The origin.
  constexpr PLXMathPoint() noexcept = default;
  constexpr PLXMathPoint(double iX, double iY, double iZ) noexcept : _x(iX), _y(iY), _z(iZ) {}
  // The array parameter is really a pointer, so the compiler does not check that three doubles are
  // there; explicit keeps such a pointer from silently becoming a point.
  explicit PLXMathPoint(const double iCoord[3]) noexcept;

  double GetX() const noexcept { return _x; }
  double GetY() const noexcept { return _y; }
  double GetZ() const noexcept { return _z; }
  void GetCoord(double& oX, double& oY, double& oZ) const noexcept;
  void GetCoord(double oCoord[3]) const noexcept;
  void SetCoord(double iX, double iY, double iZ) noexcept;
  void SetCoord(const double iCoord[3]) noexcept;

  // From (0, 0, 0) to (3, 4, 0) this is 25, where DistanceTo is 5.
  double SquareDistanceTo(const PLXMathPoint& iOther) const noexcept;
  double DistanceTo(const PLXMathPoint& iOther) const noexcept;

  PLXMathPoint& operator+=(const PLXMathVector& iVector) noexcept;
  PLXMathPoint& operator-=(const PLXMathVector& iVector) noexcept;

  /// Exact coordinate equality.
  friend bool operator==(const PLXMathPoint& iLeft, const PLXMathPoint& iRight) noexcept {
    // No tolerance applies: 0.0 equals -0.0, but a point with a NaN coordinate differs even from
    // itself.
    return iLeft._x == iRight._x && iLeft._y == iRight._y && iLeft._z == iRight._z;
  }

 private:
  // These initializers are what make the defaulted constructor yield the origin.
  double _x = 0.0;
  double _y = 0.0;
  double _z = 0.0;
};

/// The vector from iFrom to iTo is iTo - iFrom.
ExportedByPLXPlatform PLXMathVector operator-(const PLXMathPoint& iTo,
                                              const PLXMathPoint& iFrom) noexcept;
ExportedByPLXPlatform PLXMathPoint operator+(const PLXMathPoint& iPoint,
                                             const PLXMathVector& iVector) noexcept;
ExportedByPLXPlatform PLXMathPoint operator-(const PLXMathPoint& iPoint,
                                             const PLXMathVector& iVector) noexcept;

/// The origin.
ExportedByPLXPlatform extern const PLXMathPoint PLXMathO;
