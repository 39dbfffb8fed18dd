#include "QORUtTriangulatorImpl.h"

#include <algorithm>
#include <new>
#include <vector>

#include "PLXDictionary.h"
#include "PLXMathPoint.h"
#include "PLXMetaClass.h"
#include "QORUtEarClipper.h"
#include "QORUtTriangulationPlane.h"
#include "QORUtTriangulatorRegistration.h"

PLXMetaClass* QORUtTriangulatorImpl::meta_object = nullptr;

QORUtTriangulatorImpl::QORUtTriangulatorImpl() = default;

QORUtTriangulatorImpl::~QORUtTriangulatorImpl() {
  delete[] _result;
  _result = nullptr;
}

PLXMetaClass* QORUtTriangulatorImpl::MetaObject() {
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

  _projected.Clear();
  QORUtIndexVector<double> x(count);
  QORUtIndexVector<double> y(count);
  for (unsigned int i = 0; i < count; ++i) {
    const double* coordinates = _points[i].data();
    const Point projected{coordinates[plane.primary], coordinates[plane.secondary],
                          coordinates[plane.dropped]};
    _projected.Append(projected);
    x[i] = projected[0];
    y[i] = projected[1];
  }

  _corners.Clear();
  QORUtIndexVector<int> corners;
  corners.reserve(count >= 3 ? 3 * static_cast<std::size_t>(count - 2) : 0);
  QORUtEarClipper::Clip(x, y, corners);
  for (int corner : corners) _corners.Append(corner);

  oTriangleCount = static_cast<int>(corners.size() / 3);
  if (oTriangleCount == 0) return nullptr;
  _result = new int[corners.size()];
  std::copy(corners.begin(), corners.end(), _result);
  return _result;
}

IUnknown* CreateBOAQORIUtTriangulatorQORUtTriangulatorImpl(PLXBaseUnknown* iImplementation,
                                                           PLXBaseUnknown* iOuter) {
  return ToCreateBOA(iImplementation, iOuter, QORUtTriangulatorImpl::MetaObject(),
                     IID_QORIUtTriangulator, &QORUtTriangulatorImpl::CreateItself);
}

void QORUtEnterTriangulatorInDictionary() {
  static PLXFillDictionary entry(
      QORUtTriangulatorImpl::MetaObject(), QORIUtTriangulator::MetaObject(),
      reinterpret_cast<void*>(&CreateBOAQORIUtTriangulatorQORUtTriangulatorImpl), nullptr, 1);
  (void)entry;
}
