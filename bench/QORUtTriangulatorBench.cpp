// The library's triangulator against the plain ear clipping it reproduces index for index
// (tests/support/ReferenceTriangulator.h), on convex polygons, stars, combs and star-shaped
// polygons of random radii ("random") of 100, 1,000 and 10,000 vertices. Both sides start from
// the same points and give back the same indices; the library's side goes through its public
// interface (create, add every point, triangulate). Cases are named "triangulator_<shape>_<n>"
// and "reference_<shape>_<n>". The library alone also runs at 100,000 vertices, where the
// reference would take minutes: there it is checked to cut the polygon into n - 2 triangles,
// and its time against its own at 10,000 shows how it grows.
#include <benchmark/benchmark.h>

#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "PLXMathPoint.h"
#include "PolygonShapes.h"
#include "QORIUtTriangulator.h"
#include "QORUtCreateTriangulator.h"
#include "ReferenceTriangulator.h"

namespace {

using Shape = std::vector<PLXMathPoint> (*)(int);

std::vector<PLXMathPoint> RandomShape(int iCount) { return QORUtShapes::RandomRadii(iCount); }

int LibraryTriangleCount(const std::vector<PLXMathPoint>& iPoints) {
  QORIUtTriangulator_var triangulator = QORUtCreateTriangulator();
  for (const PLXMathPoint& point : iPoints) triangulator->AddPoint(point);
  int count = 0;
  benchmark::DoNotOptimize(triangulator->Triangulate(count));
  return count;
}

void RunLibrary(benchmark::State& ioState, Shape iShape, int iCount) {
  const std::vector<PLXMathPoint> points = iShape(iCount);
  for (auto _ : ioState) benchmark::DoNotOptimize(LibraryTriangleCount(points));
  ioState.SetItemsProcessed(ioState.iterations() * iCount);
}

void RunReference(benchmark::State& ioState, Shape iShape, int iCount) {
  const std::vector<PLXMathPoint> points = iShape(iCount);
  for (auto _ : ioState) {
    std::vector<int> corners = QORUtReference::Triangulate(points);
    benchmark::DoNotOptimize(corners.data());
  }
  ioState.SetItemsProcessed(ioState.iterations() * iCount);
}

std::vector<int> LibraryCorners(const std::vector<PLXMathPoint>& iPoints) {
  QORIUtTriangulator_var triangulator = QORUtCreateTriangulator();
  for (const PLXMathPoint& point : iPoints) triangulator->AddPoint(point);
  int count = 0;
  const int* corners = triangulator->Triangulate(count);
  return corners ? std::vector<int>(corners, corners + 3 * count) : std::vector<int>();
}

// Both sides must agree before anything is timed; without the reference, the library must cut
// the whole polygon.
bool SameResults(Shape iShape, int iCount, bool iWithReference) {
  const std::vector<PLXMathPoint> points = iShape(iCount);
  const std::vector<int> library = LibraryCorners(points);
  return (!iWithReference || library == QORUtReference::Triangulate(points)) &&
         library.size() == 3 * (points.size() - 2);
}

}  // namespace

int main(int argc, char** argv) {
  const struct {
    const char* name;
    Shape shape;
  } shapes[] = {{"convex", &QORUtShapes::Convex},
                {"star", &QORUtShapes::Star},
                {"comb", &QORUtShapes::Comb},
                {"random", &RandomShape}};
  for (const auto& shape : shapes) {
    for (int count : {100, 1000, 10000, 100000}) {
      const bool withReference = count <= 10000;
      if (!SameResults(shape.shape, count, withReference)) {
        std::fprintf(stderr, "QORUtTriangulatorBench: %s %d differs from the reference\n",
                     shape.name, count);
        return EXIT_FAILURE;
      }
      const std::string suffix = std::string(shape.name) + "_" + std::to_string(count);
      benchmark::RegisterBenchmark(("triangulator_" + suffix).c_str(), RunLibrary, shape.shape,
                                   count)
          ->Unit(benchmark::kMicrosecond);
      if (withReference) {
        benchmark::RegisterBenchmark(("reference_" + suffix).c_str(), RunReference, shape.shape,
                                     count)
            ->Unit(benchmark::kMicrosecond);
      }
    }
  }
  benchmark::Initialize(&argc, argv);
  if (benchmark::ReportUnrecognizedArguments(argc, argv)) return EXIT_FAILURE;
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return EXIT_SUCCESS;
}
