// "qorut triangulate": cuts a polygon read as one point a line into triangles, and can draw the
// result; also the tour's triangulation step.
#pragma once

#include <iosfwd>
#include <span>

// The text "qorut triangulate --help" prints.
extern const char kTriangulateHelp[];

// Runs "qorut triangulate [FILE] [--svg OUT]" with the arguments after the command's name.
int QorutRunTriangulate(std::span<char* const> iArgs, std::ostream& oOut, std::ostream& oErr);

// The tour's step: triangulates the L-shaped hexagon, prints its triangles and writes its
// picture into the temporary folder.
void QorutTourTriangulation(std::ostream& oOut);
