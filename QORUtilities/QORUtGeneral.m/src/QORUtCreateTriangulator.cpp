/*
 * Creates a triangulator and returns it in a smart pointer, which is null when the allocation
 * fails.
 */
#include "QORUtCreateTriangulator.h"

#include <new>

#include "QORUtTriangulatorImpl.h"

QORIUtTriangulator_var QORUtCreateTriangulator() {
  QORIUtTriangulator_var result;
  QORUtTriangulatorImpl* triangulator = new (std::nothrow) QORUtTriangulatorImpl();
  if (!triangulator) return result;
  result = triangulator;  // queries IID_QORIUtTriangulator and takes its own reference
  // Gives up the creation reference, leaving result's own.
  triangulator->Release();
  return result;
}
