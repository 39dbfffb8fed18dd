// The ear test of the clipping, shared by the clipper and its two spatial indexes.
#pragma once

// The smallest turn of an ear; absolute, whatever the size of the coordinates.
inline constexpr double kQORUtMinimalTurn = 1e-9;

// The part of the plane where the error of the side values is bounded without overflow: the
// grid holds only vertices within it.
inline constexpr double kQORUtSafeMagnitude = 1e150;

// The three sides of a candidate ear (A, B, C), each as s(P) = alpha (Py - qy) - (Px - qx) beta,
// evaluated with the same operations as the containment test: P lies inside when all three are
// at least 0. Each value only grows with Py when alpha > 0 (shrinks when alpha < 0) and only
// shrinks with Px when beta > 0 (grows when beta < 0), which also holds for the rounded
// operations; so the largest value over a box is the value at one of its corners, and a box
// whose best corner is negative for one side holds no point that passes the test. A NaN at the
// corner rejects nothing.
struct QORUtEarSides {
  double alpha[3];
  double beta[3];
  double qx[3];
  double qy[3];
  // For each side, the box bounds (indices into x0, x1, y0, y1) of its best corner.
  int cornerX[3];
  int cornerY[3];

  QORUtEarSides(double iAx, double iAy, double iBx, double iBy, double iCx, double iCy) {
    // (Cx - Bx)(Py - By) - (Px - Bx)(Cy - By)
    Set(0, iCx - iBx, iCy - iBy, iBx, iBy);
    // (Ax - Cx)(Py - Cy) - (Ay - Cy)(Px - Cx)
    Set(1, iAx - iCx, iAy - iCy, iCx, iCy);
    // (Py - Ay)(Bx - Ax) - (Px - Ax)(By - Ay)
    Set(2, iBx - iAx, iBy - iAy, iAx, iAy);
  }

  void Set(int iSide, double iAlpha, double iBeta, double iQx, double iQy) {
    alpha[iSide] = iAlpha;
    beta[iSide] = iBeta;
    qx[iSide] = iQx;
    qy[iSide] = iQy;
    cornerY[iSide] = iAlpha > 0.0 ? 3 : 2;
    cornerX[iSide] = iBeta > 0.0 ? 0 : 1;
  }

  double Side(int iSide, double iPx, double iPy) const {
    return alpha[iSide] * (iPy - qy[iSide]) - (iPx - qx[iSide]) * beta[iSide];
  }

  bool Inside(double iPx, double iPy) const {
    return Side(0, iPx, iPy) >= 0.0 && Side(1, iPx, iPy) >= 0.0 && Side(2, iPx, iPy) >= 0.0;
  }

  // True when no point of the box {x0, x1, y0, y1} can pass the test.
  bool RejectsBox(const double* iBox) const {
    return Side(0, iBox[cornerX[0]], iBox[cornerY[0]]) < 0.0 ||
           Side(1, iBox[cornerX[1]], iBox[cornerY[1]]) < 0.0 ||
           Side(2, iBox[cornerX[2]], iBox[cornerY[2]]) < 0.0;
  }
};
