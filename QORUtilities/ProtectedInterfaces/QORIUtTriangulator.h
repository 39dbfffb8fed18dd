/// @file
/// Cuts one planar polygon given in 3D into triangles: the vertices are added in boundary order,
/// then the triangulation comes back as vertex indices, three per triangle.
#pragma once

#include "PLXBaseUnknown_var.h"
#include "QORUtGeneralExport.h"
#include "QORUtInterfaceMacros.h"

class PLXMathPoint;

ExportedByQORUtGeneral extern const IID IID_QORIUtTriangulator;

class ExportedByQORUtGeneral QORIUtTriangulator : public PLXBaseUnknown {
  QORUT_DECLARE_INTERFACE(QORIUtTriangulator);

  /// Appends a copy of iPoint as the polygon's next vertex.
  virtual void AddPoint(const PLXMathPoint& iPoint) = 0;
  /// Triangulates all points added so far: oTriangleCount receives the number of triangles and
  /// the result holds 3 * oTriangleCount indices, or is null when there is no triangle. The array
  /// belongs to the triangulator and stays valid until its next Triangulate or its release.
  virtual int* Triangulate(int& oTriangleCount) = 0;
};

PLX_DECLARE_INTERFACE_HANDLE(ExportedByQORUtGeneral, QORIUtTriangulator);
