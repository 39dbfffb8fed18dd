/*
 * Picks the two axes along which a box extends furthest as the projection plane, and the remaining
 * one as dropped; ties go to the lower axis index.
 */
#include "QORUtTriangulationPlane.h"

#include "PLXMathBox.h"

QORUtTriangulationPlane QORUtChooseTriangulationPlane(const PLXMathBox& iBox) {
  double xMin, xMax, yMin, yMax, zMin, zMax;
  iBox.GetExtremities(xMin, xMax, yMin, yMax, zMin, zMax);
  const double dx = xMax - xMin;
  const double dy = yMax - yMin;
  const double dz = zMax - zMin;
  QORUtTriangulationPlane plane;
  if (dx >= dy && dx >= dz) {
    plane.primary = 0;
    plane.secondary = dy >= dz ? 1 : 2;
  } else if (dy >= dx && dy >= dz) {
    plane.primary = 1;
    plane.secondary = dx >= dz ? 0 : 2;
  } else {
    plane.primary = 2;
    plane.secondary = dx >= dy ? 0 : 1;
  }
  // The indices 0, 1 and 2 sum to 3: extents 2, 5, 3 give primary 1, secondary 2, dropped 0.
  plane.dropped = 3 - plane.primary - plane.secondary;
  return plane;
}
