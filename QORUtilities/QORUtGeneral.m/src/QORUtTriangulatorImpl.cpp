#include "QORUtTriangulatorImpl.h"

#include <algorithm>
#include <cstddef>
#include <memory>
#include <new>
#include <utility>

#include "PLXDictionary.h"
#include "PLXMathPoint.h"
#include "PLXMetaClass.h"
#include "QORUtEarClipper.h"
#include "QORUtEarClipperSmall.h"
#include "QORUtTriangulationPlane.h"
#include "QORUtTriangulatorRegistration.h"

PLXMetaClass* QORUtTriangulatorImpl::meta_object = nullptr;

QORUtTriangulatorImpl::QORUtTriangulatorImpl() = default;

QORUtTriangulatorImpl::~QORUtTriangulatorImpl() {
  // The array returned by Triangulate belongs to this object and must not be used after it is
  // gone.
  delete[] _result;
  _result = nullptr;
}

PLXMetaClass* QORUtTriangulatorImpl::MetaObject() {
  // Built on first use, then shared by the identity methods below.
  if (!meta_object) {
    meta_object = fct_RetrieveMetaObject("QORUtTriangulatorImpl", Implementation,
                                         QORIUtTriangulator::MetaObject(), "PLXNull",
                                         "QORUtilities", sizeof(QORUtTriangulatorImpl));
  }
  return meta_object;
}

const GUID& QORUtTriangulatorImpl::ClassId() { return MetaObject()->GetClassId(); }

const char* QORUtTriangulatorImpl::ClassName() { return MetaObject()->GetClassName(); }

PLXBaseUnknown* QORUtTriangulatorImpl::CreateItself() { return nullptr; }

PLXMetaClass* QORUtTriangulatorImpl::GetMetaObject() const { return MetaObject(); }

const char* QORUtTriangulatorImpl::IsA() const { return ClassName(); }

int QORUtTriangulatorImpl::IsAKindOf(const char* iClassName) const {
  return MetaObject()->IsAKindOf(iClassName);
}

void QORUtTriangulatorImpl::AddPoint(const PLXMathPoint& iPoint) {
  // Box and list must grow together, since the plane is chosen from the box alone.
  _box.AddInside(iPoint);
  _points.Append(Point{iPoint.GetX(), iPoint.GetY(), iPoint.GetZ()});
}

int* QORUtTriangulatorImpl::Triangulate(int& oTriangleCount) {
  delete[] _result;
  _result = nullptr;
  oTriangleCount = 0;
  const unsigned int count = _points.Size();
  if (count == 0) return nullptr;

  const QORUtTriangulationPlane plane = QORUtChooseTriangulationPlane(_box);

  // The projection is made apart (on the stack for small polygons) and then appended at once:
  // one growth at most. On the plane of x and y the points are their own projection.
  const Point* points = &_points[0];
  Point small[QORUtEarClipperSmall::kMaxCount];
  std::unique_ptr<Point[]> large;
  const Point* projected = points;
  if (plane.primary != 0 || plane.secondary != 1) {
    Point* made = small;
    if (count > QORUtEarClipperSmall::kMaxCount) {
      large.reset(new Point[count]);
      made = large.get();
    }
    for (unsigned int i = 0; i < count; ++i) {
      const double* coordinates = points[i].data();
      made[i] = Point{coordinates[plane.primary], coordinates[plane.secondary],
                      coordinates[plane.dropped]};
    }
    projected = made;
  }
  _projected.Clear();
  _projected.AppendRange(projected, count);

  _corners.Clear();
  if (count < 3) return nullptr;
  // The clipper writes straight into the result array, which has room for a whole clipping.
  const std::size_t room = 3 * static_cast<std::size_t>(count - 2);
  std::unique_ptr<int[]> corners(new int[room]);
  const int triangles = QORUtEarClipper::Clip(projected, static_cast<int>(count), corners.get());
  const int cornerCount = 3 * triangles;
  _corners.AppendRange(corners.get(), static_cast<unsigned int>(cornerCount));

  oTriangleCount = triangles;
  if (triangles == 0) return nullptr;
  // A clipping that stopped early keeps no more room than its corners take.
  if (static_cast<std::size_t>(cornerCount) < room / 2) {
    std::unique_ptr<int[]> exact(new int[static_cast<std::size_t>(cornerCount)]);
    std::copy(corners.get(), corners.get() + cornerCount, exact.get());
    corners = std::move(exact);
  }
  _result = corners.release();
  return _result;
}

IUnknown* CreateBOAQORIUtTriangulatorQORUtTriangulatorImpl(PLXBaseUnknown* iImplementation,
                                                           PLXBaseUnknown* iOuter) {
  return ToCreateBOA(iImplementation, iOuter, QORUtTriangulatorImpl::MetaObject(),
                     IID_QORIUtTriangulator, &QORUtTriangulatorImpl::CreateItself);
}

void QORUtEnterTriangulatorInDictionary() {
  // A function-local static is built once, so a repeated call enters nothing more.
  static PLXFillDictionary entry(
      QORUtTriangulatorImpl::MetaObject(), QORIUtTriangulator::MetaObject(),
      reinterpret_cast<void*>(&CreateBOAQORIUtTriangulatorQORUtTriangulatorImpl), nullptr, 1);
  (void)entry;
}
