/// Where two convex polygons meet.
#pragma once

#include "vision/geometry/vector2d.h"

#include <optional>
#include <span>
#include <vector>

namespace vision {

using Point2D = Vector2d;

struct ConvexPolygon2D
{
    std::vector<Point2D> Corners;
};

namespace PolygonIntersection {

constexpr double EquityTolerance = 1e-9;

bool IsEqual(double d1, double d2);

/// Has no corners if the polygons are apart.
ConvexPolygon2D GetIntersectionOfPolygons(std::span<const Point2D> poly1, std::span<const Point2D> poly2);

/// By the even-odd rule.
bool IsPointInsidePoly(Point2D test, std::span<const Point2D> poly);

/// Where a segment crosses the polygon's edges. A crossing at a corner is listed twice.
std::vector<Point2D> GetIntersectionPoints(Point2D l1p1, Point2D l1p2, std::span<const Point2D> poly);

/// Where two segments cross. Parallel ones never do.
std::optional<Point2D> GetIntersectionPoint(Point2D l1p1, Point2D l1p2, Point2D l2p1, Point2D l2p2);

/// Appends the points that `pool` does not hold yet.
void AddPoints(std::vector<Point2D>& pool, std::span<const Point2D> newpoints);

/// By falling angle about their mean: clockwise with y upwards, so counter-clockwise on the screen.
std::vector<Point2D> OrderClockwise(std::vector<Point2D> points);

} // namespace PolygonIntersection

bool IsInsidePoly(std::span<const Vector2d> poly, double x, double y);

/// A single point in common is enough.
bool RectsOverlap(const Quadrilateral& rect1, const Quadrilateral& rect2);

} // namespace vision
