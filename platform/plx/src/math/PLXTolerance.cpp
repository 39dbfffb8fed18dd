/*
 * Holds a length tolerance with a model size and judges the pair once, at construction. A bad pair
 * is kept, and each later read of either value reports it through PLXToleranceError, which counts
 * the error and calls the installed handler.
 */
#include "PLXTolerance.h"

#include <atomic>
#include <cmath>

namespace {

constexpr double kDefaultLengthTol = 0.001;
constexpr double kDefaultModelSize = 1e6;

std::atomic<PLXToleranceErrorHandler> gHandler{nullptr};
std::atomic<std::uint64_t> gErrorCount{0};

bool IsUsable(double iLengthTol, double iModelSize) {
  // The finite checks reject NaN and infinity; the rest demands 0 < tolerance < model size, so
  // equal values fail.
  return std::isfinite(iLengthTol) && std::isfinite(iModelSize) && iLengthTol > 0.0 &&
         iLengthTol < iModelSize;
}

}  // namespace

PLXTolerance::PLXTolerance() noexcept
    : _lengthTol(kDefaultLengthTol), _modelSize(kDefaultModelSize), _inError(false) {}

PLXTolerance::PLXTolerance(double iLengthTol, double iModelSize) noexcept
    : _lengthTol(iLengthTol), _modelSize(iModelSize), _inError(!IsUsable(iLengthTol, iModelSize)) {}

double PLXTolerance::GetLengthTol() const {
  // Reporting does not replace the value: unless the handler throws, the caller still receives the
  // bad number.
  if (_inError) PLXToleranceError(*this);
  return _lengthTol;
}

double PLXTolerance::GetModelSize() const {
  if (_inError) PLXToleranceError(*this);
  return _modelSize;
}

const PLXTolerance& PLXGetDefaultTolerance() {
  static const PLXTolerance defaultTolerance;
  return defaultTolerance;
}

void PLXToleranceError(const PLXTolerance& iTolerance) {
  gErrorCount.fetch_add(1, std::memory_order_relaxed);
  // Loaded once, so a handler cleared by another thread between test and call cannot lead to a
  // null call.
  if (PLXToleranceErrorHandler handler = gHandler.load()) handler(iTolerance);
}

PLXToleranceErrorHandler PLXSetToleranceErrorHandler(PLXToleranceErrorHandler iHandler) {
  // The previous handler is returned so that a caller can restore it; null stops the calls but not
  // the counting.
  return gHandler.exchange(iHandler);
}

std::uint64_t PLXGetToleranceErrorCount() { return gErrorCount.load(std::memory_order_relaxed); }
