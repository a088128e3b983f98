/// Cubic curves and their approximation by straight pieces.
#pragma once

#include "raster/geometry.h"

#include <vector>

namespace raster {

/// No curve is cut into more pieces than this.
inline constexpr int ravenMaxCurveSplits = 1024;

struct Cubic
{
    Point start;
    Point control1;
    Point control2;
    Point end;
};

/// The end points of the pieces, in the curve's own coordinates. A piece is halved until, seen through `matrix`,
/// the squared distance of both its control points from the middle of its chord is at most `flatness2`.
std::vector<Point> subdivide(const Cubic& curve, const Matrix& matrix, double flatness2);

} // namespace raster
