// Arbitrary points triangulated by the library and by the plain ear clipping it reproduces: the
// indices must be the same, in the same order, whatever the points (repeated, collinear, self-
// crossing, tiny, huge, NaN or infinite coordinates).
//
// Input: a control byte, then the points. Control bits 0-1 choose how the following bytes make
// coordinates: 0 reads raw 8-byte doubles (every bit pattern, NaN and infinities included),
// 1 reads signed bytes as small integers (many repeats and collinear runs), 2 reads 16-bit
// values scaled by 2^-20 (tiny polygons near the turn tolerance), 3 reads 16-bit values scaled
// by 2^1000 (huge ones). Bit 2 puts the polygon in the plane y = 0 instead of z = 0.
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <vector>

#include "PLXMathPoint.h"
#include "QORIUtTriangulator.h"
#include "QORUtCreateTriangulator.h"
#include "ReferenceTriangulator.h"

namespace {

constexpr std::size_t kMaxPoints = 512;

std::vector<double> Coordinates(std::uint8_t iControl, const std::uint8_t* iData,
                                std::size_t iSize) {
  std::vector<double> values;
  switch (iControl & 3) {
    case 0:
      for (std::size_t i = 0; i + 8 <= iSize; i += 8) {
        double value;
        std::memcpy(&value, iData + i, sizeof value);
        values.push_back(value);
      }
      break;
    case 1:
      for (std::size_t i = 0; i < iSize; ++i) values.push_back(static_cast<std::int8_t>(iData[i]));
      break;
    default:
      for (std::size_t i = 0; i + 2 <= iSize; i += 2) {
        const auto raw = static_cast<std::int16_t>(iData[i] | (iData[i + 1] << 8));
        values.push_back(std::ldexp(static_cast<double>(raw), (iControl & 3) == 2 ? -20 : 1000));
      }
      break;
  }
  return values;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* iData, std::size_t iSize) {
  if (iSize == 0) return 0;
  const std::uint8_t control = iData[0];
  const std::vector<double> values = Coordinates(control, iData + 1, iSize - 1);
  std::vector<PLXMathPoint> points;
  for (std::size_t i = 0; i + 1 < values.size() && points.size() < kMaxPoints; i += 2) {
    if (control & 4) {
      points.emplace_back(values[i], 0.0, values[i + 1]);
    } else {
      points.emplace_back(values[i], values[i + 1], 0.0);
    }
  }

  QORIUtTriangulator_var triangulator = QORUtCreateTriangulator();
  for (const PLXMathPoint& point : points) triangulator->AddPoint(point);
  int count = -1;
  const int* corners = triangulator->Triangulate(count);
  const std::vector<int> expected = QORUtReference::Triangulate(points);
  if (count < 0 || static_cast<std::size_t>(count) * 3 != expected.size()) std::abort();
  if ((count == 0) != (corners == nullptr)) std::abort();
  for (int i = 0; i < 3 * count; ++i) {
    if (corners[i] != expected[static_cast<std::size_t>(i)]) std::abort();
  }
  return 0;
}
