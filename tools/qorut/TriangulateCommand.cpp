// "qorut triangulate": reads "x y z" lines, hands the points to the library's triangulator and
// prints its triangles; --svg draws the projected polygon, its triangles and the points the
// clipping could not use.
#include "TriangulateCommand.h"

#include <stdlib.h>

#include <algorithm>
#include <cerrno>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <sstream>
#include <string>
#include <string_view>
#include <system_error>
#include <vector>

#include "PLXMathBox.h"
#include "PLXMathPoint.h"
#include "PLXPaths.h"
#include "QORIUtTriangulator.h"
#include "QORUtCreateTriangulator.h"
#include "QORUtTriangulationPlane.h"
#include "QorutCommands.h"
#include "QorutInput.h"

// Turns text lines into points, cuts the polygon they describe into triangles and reports the
// result as index triples and, on request, as an SVG picture. QorutRunTriangulate reads the
// arguments and the whole input, then passes the data through ReadPoints, Triangulate and
// PrintTriangles, and last through WriteSvgFile. A Triangulation carries the points and the corner
// indices together, because the drawing needs both. The tour's step uses the same Triangulate and
// WriteSvgFile on a fixed hexagon.
const char kTriangulateHelp[] =
    "usage: qorut triangulate [FILE] [--svg OUT] [--max-input BYTES]\n"
    "\n"
    "Reads a polygon, one vertex a line as three numbers \"x y z\" in boundary order, from FILE\n"
    "or, without FILE (or with \"-\"), from standard input. Empty lines and lines starting with\n"
    "\"#\" are skipped. The library's triangulator projects the polygon on the coordinate plane\n"
    "of its two largest extents and cuts it by ear clipping; each triangle is printed on its\n"
    "own line as the three indices of its vertices (counted from 0). Triangles turn against\n"
    "the polygon: a counter-clockwise polygon gives clockwise triangles.\n"
    "\n"
    "A polygon that cannot be cut to the end (crossing itself, collinear, repeated or tiny\n"
    "vertices, NaN coordinates) gives the triangles found before the clipping stopped, and a\n"
    "note on standard error says how many of the n - 2 it found.\n"
    "\n"
    "  --svg OUT   also draws the projected polygon and its triangles into the SVG file OUT;\n"
    "              vertices in no triangle are marked in red (at most 100000 vertices).\n"
    "              OUT is replaced in one step: on a failure it is left as it was.\n"
    QORUT_MAX_INPUT_HELP("16M")
    "\n"
    "A folder, a terminal or a closed standard input is an error (status 1).\n"
    "\n"
    "  printf '0 0 0\\n1 0 0\\n1 1 0\\n0 1 0\\n' | qorut triangulate     prints  1 0 3  and  3 2 "
    "1\n";

namespace {

// Beyond this many vertices a drawing is too large for a person to open.
constexpr std::size_t kMaxDrawnVertices = 100000;

// The corners are a flat list: entries 3t, 3t + 1 and 3t + 2 are triangle t, each an index into
// points. The indices mean something only as long as the points keep their order.
struct Triangulation {
  std::vector<PLXMathPoint> points;
  std::vector<int> corners;
};

// Takes the points by value so that a caller can move them in; they come back in the result.
// Without a triangulator the result has the points and no corners, which the command then reports
// as 0 triangles found.
Triangulation Triangulate(std::vector<PLXMathPoint> iPoints) {
  Triangulation result;
  result.points = std::move(iPoints);
  QORIUtTriangulator_var triangulator = QORUtCreateTriangulator();
  if (!triangulator) return result;
  for (const PLXMathPoint& point : result.points) triangulator->AddPoint(point);
  int count = 0;
  const int* corners = triangulator->Triangulate(count);
  // The corners are copied while the triangulator is still held, so the result does not depend on
  // it afterwards. The count is in triangles, so 4 triangles mean 12 integers.
  if (corners) result.corners.assign(corners, corners + 3 * count);
  return result;
}

// Reads "x y z" lines; false with a message on oError for a line that is not three numbers.
bool ReadPoints(std::istream& ioIn, std::vector<PLXMathPoint>& oPoints, std::string& oError) {
  std::string line;
  long lineNumber = 0;
  while (std::getline(ioIn, line)) {
    // Skipped lines count too, so that the number in a message matches what an editor shows.
    ++lineNumber;
    // The carriage return counts as blank, so files with CRLF line ends read the same. A "#" may
    // also follow leading blanks.
    const std::size_t first = line.find_first_not_of(" \t\r");
    if (first == std::string::npos || line[first] == '#') continue;
    double coord[3];
    const char* cursor = line.c_str();
    for (double& value : coord) {
      char* end = nullptr;
      errno = 0;
      value = std::strtod(cursor, &end);
      // strtod leaves the end at the start when it converts nothing. The line "1 2" fails here on
      // its third turn, as nothing is left to read.
      if (end == cursor) {
        oError = "line " + std::to_string(lineNumber) + ": expected three numbers \"x y z\"";
        return false;
      }
      cursor = end;
    }
    // Whatever is not blank after the third number is refused, so both "1 2 3 4" and "1 2 3 abc"
    // end here.
    if (std::string_view(cursor).find_first_not_of(" \t\r") != std::string_view::npos) {
      oError = "line " + std::to_string(lineNumber) + ": more than three numbers";
      return false;
    }
    oPoints.emplace_back(coord[0], coord[1], coord[2]);
  }
  // getline stops in the same way at the end of the input and on a read error; bad() tells the two
  // apart, so a partly read polygon is not taken for a whole one.
  if (ioIn.bad()) {
    oError = "could not read the input";
    return false;
  }
  return true;
}

// The two coordinates the triangulator works with, on the plane the library chooses.
void Project(const std::vector<PLXMathPoint>& iPoints, std::vector<double>& oU,
             std::vector<double>& oV) {
  PLXMathBox box;
  for (const PLXMathPoint& point : iPoints) box.AddInside(point);
  const QORUtTriangulationPlane plane = QORUtChooseTriangulationPlane(box);
  for (const PLXMathPoint& point : iPoints) {
    double coord[3];
    point.GetCoord(coord);
    // Both lists grow by one for each point, finite or not, so index i in them is vertex i and the
    // triangles' corners can be used on them directly.
    oU.push_back(coord[plane.primary]);
    oV.push_back(coord[plane.secondary]);
  }
}

// Draws the projected polygon (grey outline), its triangles (blue) and the vertices that are in
// no triangle (red). Vertices with a coordinate that is not finite cannot be placed and are
// left out of the drawing.
void WriteSvg(const Triangulation& iResult, std::ostream& oSvg) {
  std::vector<double> u, v;
  Project(iResult.points, u, v);
  const std::size_t n = u.size();
  auto finite = [&](std::size_t i) { return std::isfinite(u[i]) && std::isfinite(v[i]); };
  double uMin = 0, uMax = 0, vMin = 0, vMax = 0;
  bool any = false;
  for (std::size_t i = 0; i < n; ++i) {
    if (!finite(i)) continue;
    // The first finite vertex starts the range. Starting from the zeros above would pull the
    // origin into the picture: a polygon from 100 to 102 would be scaled as if it went from 0 to
    // 102.
    if (!any) {
      uMin = uMax = u[i];
      vMin = vMax = v[i];
      any = true;
    }
    uMin = std::min(uMin, u[i]);
    uMax = std::max(uMax, u[i]);
    vMin = std::min(vMin, v[i]);
    vMax = std::max(vMax, v[i]);
  }
  // Halves keep the extent finite even across the whole double range.
  const double extent = std::max({uMax / 2 - uMin / 2, vMax / 2 - vMin / 2, 1e-300});
  constexpr double kSize = 1000.0;
  constexpr double kBorder = 20.0;
  // Numerator and extent are both halved, so the halves cancel. For a range of 0 to 2 the extent
  // is 1, and the coordinate 1 lands at 20 + 0.5 / 1 * 1000 = 520.
  auto px = [&](std::size_t i) { return kBorder + (u[i] / 2 - uMin / 2) / extent * kSize; };
  // SVG's y axis points down, so the value is subtracted from the lower edge: the smallest v is
  // drawn at 1020, and a v at the top of the larger range at 20.
  auto py = [&](std::size_t i) { return kBorder + kSize - (v[i] / 2 - vMin / 2) / extent * kSize; };

  std::vector<char> used(n, 0);
  // The corners are used as indexes without a check; each has to lie between 0 and n - 1.
  for (int corner : iResult.corners) used[static_cast<std::size_t>(corner)] = 1;
  std::size_t unused = 0;
  for (char flag : used) unused += flag ? 0 : 1;

  oSvg << "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
       << "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"" << kSize + 2 * kBorder
       << "\" height=\"" << kSize + 2 * kBorder << "\" viewBox=\"0 0 " << kSize + 2 * kBorder << " "
       << kSize + 2 * kBorder << "\">\n"
       << "<title>" << n << " vertices, " << iResult.corners.size() / 3 << " triangles, " << unused
       << " vertices in no triangle</title>\n"
       << "<rect width=\"100%\" height=\"100%\" fill=\"white\"/>\n"
       << "<g fill=\"#8cb4e6\" fill-opacity=\"0.5\" stroke=\"#1f5fa8\" stroke-width=\"1\" "
          "stroke-linejoin=\"round\">\n";
  // Writing the test as t + 2 < size avoids size - 2, which would wrap to a huge number for an
  // empty list, since the type is unsigned.
  for (std::size_t t = 0; t + 2 < iResult.corners.size(); t += 3) {
    const std::size_t a = static_cast<std::size_t>(iResult.corners[t]);
    const std::size_t b = static_cast<std::size_t>(iResult.corners[t + 1]);
    const std::size_t c = static_cast<std::size_t>(iResult.corners[t + 2]);
    if (!finite(a) || !finite(b) || !finite(c)) continue;
    oSvg << "<polygon points=\"" << px(a) << "," << py(a) << " " << px(b) << "," << py(b) << " "
         << px(c) << "," << py(c) << "\"/>\n";
  }
  oSvg << "</g>\n<polyline fill=\"none\" stroke=\"#555555\" stroke-width=\"2\" points=\"";
  // The loop runs one turn further than there are vertices, and i % n brings it back to vertex 0,
  // which closes the outline. The test on n keeps an empty polygon from reaching the modulo by
  // zero.
  for (std::size_t i = 0; i <= n && n > 0; ++i) {
    const std::size_t k = i % n;
    // A vertex that is not finite is left out, so the outline joins its two neighbours directly.
    if (finite(k)) oSvg << px(k) << "," << py(k) << " ";
  }
  oSvg << "\"/>\n<g fill=\"#d62728\">\n";
  for (std::size_t i = 0; i < n; ++i) {
    if (!used[i] && finite(i)) {
      oSvg << "<circle cx=\"" << px(i) << "\" cy=\"" << py(i) << "\" r=\"5\"><title>vertex " << i
           << " is in no triangle</title></circle>\n";
    }
  }
  oSvg << "</g>\n";
  // Index labels are written for small polygons, up to 200 vertices; they match the indices that
  // PrintTriangles prints.
  if (n <= 200) {
    oSvg << "<g font-family=\"sans-serif\" font-size=\"14\" fill=\"#222222\">\n";
    for (std::size_t i = 0; i < n; ++i) {
      if (finite(i))
        oSvg << "<text x=\"" << px(i) + 6 << "\" y=\"" << py(i) - 6 << "\">" << i << "</text>\n";
    }
    oSvg << "</g>\n";
  }
  oSvg << "</svg>\n";
}

// The picture is built in memory first, so the file is touched once, with the complete text.
// Returns false after writing the reason to oErr.
bool WriteSvgFile(const Triangulation& iResult, const std::string& iPath, std::ostream& oErr) {
  std::ostringstream svg;
  WriteSvg(iResult, svg);
  std::string error;
  if (!QorutReplaceFile(iPath, svg.str(), error)) {
    oErr << "qorut triangulate: " << error << "\n";
    return false;
  }
  return true;
}

void PrintTriangles(const Triangulation& iResult, std::ostream& oOut) {
  std::string text;
  // The reserve is an estimate for the usual length of an index and its separator; longer indices
  // just make the string grow.
  text.reserve(iResult.corners.size() * 8);
  for (std::size_t t = 0; t + 2 < iResult.corners.size(); t += 3) {
    text += std::to_string(iResult.corners[t]) + ' ' + std::to_string(iResult.corners[t + 1]) +
            ' ' + std::to_string(iResult.corners[t + 2]) + '\n';
  }
  oOut << text;
}

}  // namespace

int QorutRunTriangulate(std::span<char* const> iArgs, std::ostream& oOut, std::ostream& oErr) {
  std::string input;
  std::string svg;
  bool haveInput = false;
  bool haveSvg = false;
  std::size_t limit = kQorutDefaultMaxLineInput;
  for (std::size_t i = 0; i < iArgs.size(); ++i) {
    const std::string_view arg(iArgs[i]);
    if (arg == "--svg") {
      if (i + 1 >= iArgs.size())
        return QorutUsageError(oErr, "triangulate", "--svg needs a file name");
      if (haveSvg) return QorutUsageError(oErr, "triangulate", "--svg given twice");
      svg = iArgs[++i];
      haveSvg = true;
    } else if (const int taken = QorutTakeMaxInput("triangulate", iArgs, i, limit, oErr)) {
      if (taken < 0) return kExitUsage;
    } else if (arg.size() > 1 && arg[0] == '-') {
      return QorutUsageError(oErr, "triangulate", "unknown option '" + std::string(arg) + "'");
    } else {
      if (haveInput) return QorutUsageError(oErr, "triangulate", "expects at most one input file");
      input = std::string(arg);
      haveInput = true;
    }
  }

  std::vector<PLXMathPoint> points;
  std::string error;
  std::string bytes;
  const bool fromStandardInput = !haveInput || input == "-";
  // An empty name has to be refused here, because the call below uses an empty string to ask for
  // standard input.
  if (!fromStandardInput && input.empty()) {
    oErr << "qorut triangulate: FILE is empty; it names the file to read\n";
    return kExitFailure;
  }
  if (!QorutReadWhole(fromStandardInput ? std::string() : input, limit, bytes, error)) {
    oErr << "qorut triangulate: " << error << "\n";
    return kExitFailure;
  }
  std::istringstream in(std::move(bytes));
  if (!ReadPoints(in, points, error)) {
    oErr << "qorut triangulate: " << (fromStandardInput ? std::string("standard input") : input)
         << ", " << error << "\n";
    return kExitFailure;
  }

  const Triangulation result = Triangulate(std::move(points));
  // The triangles are printed before the notes and the drawing, so they are there even if the
  // picture fails and the status is an error.
  PrintTriangles(result, oOut);
  const std::size_t n = result.points.size();
  const std::size_t found = result.corners.size() / 3;
  // This case comes first because n - 2 is unsigned and would wrap for fewer than 3 points. A full
  // cut gives n - 2 triangles, 4 for a hexagon; fewer give a note but no error status.
  if (n < 3) {
    oErr << "qorut triangulate: " << n << (n == 1 ? " point" : " points")
         << ": a polygon needs at least 3\n";
  } else if (found < n - 2) {
    oErr << "qorut triangulate: the clipping stopped after " << found << " of " << n - 2
         << " triangles (the polygon crosses itself, or has collinear, repeated, tiny or NaN "
            "vertices)\n";
  }
  if (haveSvg) {
    if (n > kMaxDrawnVertices) {
      oErr << "qorut triangulate: --svg draws at most " << kMaxDrawnVertices
           << " vertices; this polygon has " << n << "\n";
      return kExitFailure;
    }
    if (!WriteSvgFile(result, svg, oErr)) return kExitFailure;
  }
  return kExitSuccess;
}

void QorutTourTriangulation(std::ostream& oOut) {
  // With all z at 0 the two largest extents are x and y, so the indices refer to the corners as
  // listed in the text below.
  const Triangulation result =
      Triangulate({{0, 0, 0}, {2, 0, 0}, {2, 1, 0}, {1, 1, 0}, {1, 2, 0}, {0, 2, 0}});
  oOut << "  The L-shaped hexagon (0,0) (2,0) (2,1) (1,1) (1,2) (0,2), counter-clockwise, is cut "
          "into\n"
       << "  " << result.corners.size() / 3 << " triangles, each turning clockwise:";
  for (std::size_t t = 0; t + 2 < result.corners.size(); t += 3) {
    oOut << (t ? ";" : "") << " " << result.corners[t] << " " << result.corners[t + 1] << " "
         << result.corners[t + 2];
  }
  oOut << "\n";
  // The picture goes into a folder made for this run, never under a name in a shared folder
  // that someone else could have taken first.
  std::string folder = std::string(PLXGetTempDirectory()) + "qorut-tour-picture-XXXXXX";
  // mkdtemp replaces the X characters in the string itself, so afterwards folder holds the name
  // that was really made.
  if (!mkdtemp(folder.data())) {
    oOut << "  (no folder could be made for its picture)\n";
    return;
  }
  const std::string path = folder + "/qorut-tour-triangulation.svg";
  // The message of WriteSvgFile begins with the command's name, which does not suit the tour, so
  // it is dropped and the step prints its own line. The folder stays, since the reader is told to
  // look there.
  std::ostringstream ignored;
  if (WriteSvgFile(result, path, ignored)) {
    oOut << "  Its picture is in " << path << "\n";
  } else {
    oOut << "  (its picture could not be written to " << path << ")\n";
  }
}
