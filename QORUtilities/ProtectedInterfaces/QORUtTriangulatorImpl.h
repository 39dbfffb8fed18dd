/// @file
/// The library's triangulator component: it gathers the vertices of one planar polygon given in
/// 3D, projects them on the coordinate plane of the two largest extents (the plane
/// QORUtChooseTriangulationPlane gives) and cuts the polygon by ear clipping. Reached through
/// QORIUtTriangulator (QORUtCreateTriangulator or the platform's object adapter for the pair).
#pragma once

#include <array>

#include "PLXMathBox.h"
#include "QORIUtTriangulator.h"
#include "QORUtGeneralExport.h"
#include "QORUtVector.h"

class PLXMathPoint;
class PLXMetaClass;

class ExportedByQORUtGeneral QORUtTriangulatorImpl : public QORIUtTriangulator {
 public:
  QORUtTriangulatorImpl();
  QORUtTriangulatorImpl(const QORUtTriangulatorImpl&) = delete;
  QORUtTriangulatorImpl& operator=(const QORUtTriangulatorImpl&) = delete;
  /// Releases the result array and the lists.
  ~QORUtTriangulatorImpl() override;

  PLXMetaClass* GetMetaObject() const override;
  const char* IsA() const override;
  int IsAKindOf(const char* iClassName) const override;

  /// Grows the bounding box by iPoint and appends a copy of it; its index is the number of points
  /// added before it.
  void AddPoint(const PLXMathPoint& iPoint) override;
  /// Triangulates every point added so far and replaces the previous result, whose array is
  /// released. oTriangleCount receives the number of triangles; the result holds three point
  /// indices per triangle, or is null when there is none (fewer than three points, or no ear
  /// at all). A polygon that cannot be clipped to the end (self-crossing, collinear, repeated or
  /// tiny vertices) keeps the triangles found before the clipping stopped: fewer than n - 2.
  int* Triangulate(int& oTriangleCount) override;

  /// The meta object "QORUtTriangulatorImpl", based on QORIUtTriangulator; built on first call.
  static PLXMetaClass* MetaObject();
  static const GUID& ClassId();
  static const char* ClassName();
  /// Always null: the class is created by QORUtCreateTriangulator.
  static PLXBaseUnknown* CreateItself();

 private:
  using Point = std::array<double, 3>;

  static PLXMetaClass* meta_object;

  PLXMathBox _box;
  QORUtVector<Point> _points;
  /// By point: the coordinate on the primary axis, on the secondary axis, and on the dropped one.
  QORUtVector<Point> _projected;
  QORUtVector<int> _corners;
  int* _result = nullptr;
};

/// The object adapter's factory for the pair (QORUtTriangulatorImpl, QORIUtTriangulator): what
/// ToCreateBOA gives for iImplementation seen as QORIUtTriangulator.
extern "C" ExportedByQORUtGeneral IUnknown* CreateBOAQORIUtTriangulatorQORUtTriangulatorImpl(
    PLXBaseUnknown* iImplementation, PLXBaseUnknown* iOuter);
