/*
 * Decides whether two rectangles overlap by building the shape they share. A pool collects the
 * corners of each that lie inside the other and the points where their edges cross; points within
 * the tolerance of one already held are dropped. RectsOverlap first compares extents and only then
 * asks whether the pool stayed empty, so rectangles that merely touch can count as overlapping.
 */
#include "vision/geometry/polygon_intersection.h"

#include <algorithm>
#include <cmath>
#include <functional>
#include <numeric>

namespace vision {
namespace PolygonIntersection {
namespace {

/// The line a·x + b·y = c through two points.
struct LineEquation
{
    LineEquation(Point2D p1, Point2D p2) : a(p2.Y - p1.Y), b(p1.X - p2.X), c(a * p1.X + b * p1.Y) {}

    // The order of these members matters: `c` is computed from `a` and `b`, and members are
    // initialised as declared.
    double a;
    double b;
    double c;
};

bool IsBetween(double value, double end1, double end2)
{
    const auto [least, greatest] = std::minmax(end1, end2);
    return (least < value || IsEqual(least, value)) && (greatest > value || IsEqual(greatest, value));
}

// Tests only the box around the two ends, which is enough for a point already known to lie on
// their line.
bool IsBetween(Point2D point, Point2D end1, Point2D end2)
{
    return IsBetween(point.X, end1.X, end2.X) && IsBetween(point.Y, end1.Y, end2.Y);
}

void AddCornersInside(std::vector<Point2D>& pool, std::span<const Point2D> corners, std::span<const Point2D> poly)
{
    for (const Point2D& corner : corners)
        if (IsPointInsidePoly(corner, poly))
            AddPoints(pool, {&corner, 1});
}

} // namespace

bool IsEqual(double d1, double d2)
{
    return std::abs(d1 - d2) <= EquityTolerance;
}

ConvexPolygon2D GetIntersectionOfPolygons(std::span<const Point2D> poly1, std::span<const Point2D> poly2)
{
    std::vector<Point2D> pool;
    AddCornersInside(pool, poly1, poly2);
    AddCornersInside(pool, poly2, poly1);
    // Both sources are needed: a rectangle within another has no crossings, and two that form a
    // plus sign have no corners inside. One polygon's edges suffice, as a crossing lies on an edge
    // of each.
    for (size_t i = 0; i < poly1.size(); ++i)
        AddPoints(pool, GetIntersectionPoints(poly1[i], poly1[(i + 1) % poly1.size()], poly2));
    return {OrderClockwise(std::move(pool))};
}

bool IsPointInsidePoly(Point2D test, std::span<const Point2D> poly)
{
    bool inside = false;
    for (size_t i = 0, j = poly.size() - 1; i < poly.size(); j = i++)
    {
        const Point2D p = poly[i];
        const Point2D q = poly[j];
        // Counts the edges to the right of the point; an odd count is inside. In a square from
        // (0,0) to (4,4), (1,2) meets only the edge at x = 4. The first test skips level edges, so
        // the division is never by zero.
        if ((p.Y > test.Y) != (q.Y > test.Y) && test.X < (q.X - p.X) * (test.Y - p.Y) / (q.Y - p.Y) + p.X)
            inside = !inside;
    }
    return inside;
}

std::vector<Point2D> GetIntersectionPoints(Point2D l1p1, Point2D l1p2, std::span<const Point2D> poly)
{
    std::vector<Point2D> crossings;
    for (size_t i = 0; i < poly.size(); ++i)
        if (const auto crossing = GetIntersectionPoint(l1p1, l1p2, poly[i], poly[(i + 1) % poly.size()]))
            crossings.push_back(*crossing);
    return crossings;
}

std::optional<Point2D> GetIntersectionPoint(Point2D l1p1, Point2D l1p2, Point2D l2p1, Point2D l2p2)
{
    const LineEquation first(l1p1, l1p2);
    const LineEquation second(l2p1, l2p2);
    const double det = first.a * second.b - second.a * first.b;
    // Parallel edges give nothing, even on the same line; the ends of a shared stretch come from
    // the adjoining edges.
    if (IsEqual(det, 0))
        return std::nullopt;

    // Cramer's rule. For (0,1)-(4,1) and (2,0)-(2,4), det is 16 and the crossing is (32 / 16, 16 /
    // 16) = (2,1).
    const Point2D crossing{(second.b * first.c - first.b * second.c) / det,
                           (first.a * second.c - second.a * first.c) / det};
    if (IsBetween(crossing, l1p1, l1p2) && IsBetween(crossing, l2p1, l2p2))
        return crossing;
    return std::nullopt;
}

void AddPoints(std::vector<Point2D>& pool, std::span<const Point2D> newpoints)
{
    // The pool grows as it is searched, so repeats within `newpoints` are dropped as well.
    for (const Point2D& point : newpoints)
        if (std::ranges::none_of(pool,
                                 [&](Point2D held) { return IsEqual(held.X, point.X) && IsEqual(held.Y, point.Y); }))
            pool.push_back(point);
}

std::vector<Point2D> OrderClockwise(std::vector<Point2D> points)
{
    if (points.size() < 2)
        return points;

    const Point2D sum = std::accumulate(points.begin(), points.end(), Point2D{});
    const auto count = static_cast<double>(points.size());
    const Point2D mean{sum.X / count, sum.Y / count};
    // Sorts by falling angle around the mean: for the corners of a square, 135, 45, -45, -135
    // degrees.
    std::ranges::sort(points, std::greater{}, [&](Point2D p) { return std::atan2(p.Y - mean.Y, p.X - mean.X); });
    return points;
}

} // namespace PolygonIntersection

bool IsInsidePoly(std::span<const Vector2d> poly, double x, double y)
{
    return PolygonIntersection::IsPointInsidePoly({x, y}, poly);
}

bool RectsOverlap(const Quadrilateral& rect1, const Quadrilateral& rect2)
{
    // Most pairs that the searches try are far apart, and their extents show that at little cost.
    constexpr double kClearGap = 1000 * PolygonIntersection::EquityTolerance;
    const Extent a = ExtentOf(rect1);
    const Extent b = ExtentOf(rect2);
    // The greatest of the four differences is the gap: x from 0 to 10 against 12 to 20 gives 2.
    // Smaller gaps go to the full test, which has a tolerance of its own.
    if (std::max({a.minX - b.maxX, b.minX - a.maxX, a.minY - b.maxY, b.minY - a.maxY}) > kClearGap)
        return false;
    return !PolygonIntersection::GetIntersectionOfPolygons(rect1, rect2).Corners.empty();
}

} // namespace vision
