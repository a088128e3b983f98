/// The rectangle of least area around a set of points, at whatever angle.
#pragma once

#include "vision/geometry/shapes.h"

#include <vector>

namespace vision::MinimalBoundingBox {

/// The four corners, clockwise on the screen. Fewer than two points are returned as they are.
Polygon2d Calculate(std::vector<Vector2d> points);

/// The hull from its least point on, without collinear or repeated points.
std::vector<Vector2d> MonotoneChainConvexHull(std::vector<Vector2d> points);

/// The turn, in radians, that makes `s` horizontal.
double AngleToXAxis(const Segment2d& s);

Vector2d RotateToXAxis(Vector2d v, double angle);

/// Positive if the way from `o` over `a` to `b` bends clockwise on the screen.
double Cross(Vector2d o, Vector2d a, Vector2d b);

} // namespace vision::MinimalBoundingBox
