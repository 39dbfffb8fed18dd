/*
 * Supplies length tolerance and model size from a component's own tolerance object, or from the
 * platform default when the component offers none.
 */
#include "QORUtTolerance.h"

#include "PLXTolerance.h"
#include "QORIUtToleranceProvider.h"

QORUtTolerance::QORUtTolerance() : _tolerance(&PLXGetDefaultTolerance()) {}

QORUtTolerance::QORUtTolerance(const PLXBaseUnknown_var& iComponent) {
  const QORIUtToleranceProvider_var provider(iComponent);
  if (!!provider) _tolerance = provider->GetTolerance();
  if (!_tolerance) _tolerance = &PLXGetDefaultTolerance();
}

// Only the pointer is cleared; the tolerance object is not released here.
QORUtTolerance::~QORUtTolerance() { _tolerance = nullptr; }

double QORUtTolerance::LengthTol() const { return _tolerance ? _tolerance->GetLengthTol() : 0.0; }

double QORUtTolerance::LengthTolSq() const {
  // Squared so that callers can compare squared lengths.
  const double length = LengthTol();
  return length * length;
}

double QORUtTolerance::ModelSize() const { return _tolerance ? _tolerance->GetModelSize() : 0.0; }
