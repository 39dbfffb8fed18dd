/// @file
/// The coordinate plane the triangulator projects a polygon on (see QORUtTriangulatorImpl), for
/// callers that draw or check the projected polygon as the triangulator sees it.
#pragma once

#include "QORUtGeneralExport.h"

class PLXMathBox;

/// Axes by number: 0 is x, 1 is y, 2 is z. The projected point of (c[0], c[1], c[2]) is
/// (c[primary], c[secondary]); the third axis is dropped.
struct QORUtTriangulationPlane {
  int primary = 0;
  int secondary = 1;
  int dropped = 2;
};

/// The plane for a polygon whose bounding box is iBox: the axis of the largest extent (maximum
/// minus minimum), then the larger of the other two; every tie goes to the earlier axis in the
/// order x, y, z.
ExportedByQORUtGeneral QORUtTriangulationPlane
QORUtChooseTriangulationPlane(const PLXMathBox& iBox);
