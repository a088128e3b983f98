/*
 * Finds the least rectangle by turning the convex hull until each of its edges in turn lies level,
 * and taking the upright bounds each time. The smallest bounds win and their corners are turned
 * back. All turns are about the origin, so the way back is just the negative angle.
 */
#include "vision/geometry/minimal_bounding_box.h"

#include <algorithm>
#include <cmath>
#include <span>

namespace vision::MinimalBoundingBox {
namespace {

// Holds the sine and cosine, so that they are computed once for all points of a turn.
class Rotation
{
public:
    explicit Rotation(double angle) : m_cos(std::cos(angle)), m_sin(std::sin(angle)) {}

    Vector2d operator()(Vector2d v) const { return {v.X * m_cos - v.Y * m_sin, v.X * m_sin + v.Y * m_cos}; }

private:
    double m_cos;
    double m_sin;
};

/// The upright rectangle around the points once they are turned by `angle`.
Rectangle2d BoundsAt(std::span<const Vector2d> points, double angle)
{
    const Rotation rotate(angle);
    // Starting from a real point rather than zero keeps the origin out of the bounds; the span
    // must not be empty.
    Vector2d least = rotate(points.front());
    Vector2d greatest = least;
    for (Vector2d point : points.subspan(1))
    {
        point = rotate(point);
        least = {std::min(least.X, point.X), std::min(least.Y, point.Y)};
        greatest = {std::max(greatest.X, point.X), std::max(greatest.Y, point.Y)};
    }
    return {least, greatest};
}

/// Appends one side of the hull of sorted points, without its last point: that one starts the other side.
void AppendChain(std::vector<Vector2d>& hull, std::span<const Vector2d> points)
{
    const size_t start = hull.size();
    for (const Vector2d& point : points)
    {
        // Zero is dropped too: (0,0), (1,0), (2,0) loses (1,0). `start` keeps the second side from
        // eating into the first.
        while (hull.size() >= start + 2 && Cross(hull[hull.size() - 2], hull.back(), point) <= 0)
            hull.pop_back();
        hull.push_back(point);
    }
    hull.pop_back();
}

} // namespace

Polygon2d Calculate(std::vector<Vector2d> points)
{
    const std::vector<Vector2d> hull = MonotoneChainConvexHull(std::move(points));
    if (hull.size() <= 1)
        return {hull};

    // The least rectangle has a side along one of the hull's edges.
    Rectangle2d best;
    double bestAngle = 0;
    for (size_t i = 0; i < hull.size(); ++i)
    {
        const double angle = AngleToXAxis({hull[i], hull[(i + 1) % hull.size()]});
        const Rectangle2d candidate = BoundsAt(hull, angle);
        // The first candidate is taken unseen, as `best` holds no bounds yet; among equal areas
        // the earliest stays.
        if (i == 0 || best.Area() > candidate.Area())
        {
            best = candidate;
            bestAngle = angle;
        }
    }

    Polygon2d corners;
    for (const Vector2d& corner : best.get_Points())
        corners.Points.push_back(RotateToXAxis(corner, -bestAngle));
    return corners;
}

std::vector<Vector2d> MonotoneChainConvexHull(std::vector<Vector2d> points)
{
    if (points.size() <= 1)
        return points;

    std::vector<Vector2d> hull;
    std::ranges::sort(points);
    AppendChain(hull, points);
    // Walking back from the greatest point lets the same bend test build the other side.
    std::ranges::reverse(points);
    AppendChain(hull, points);
    return hull;
}

double AngleToXAxis(const Segment2d& s)
{
    // A vertical side divides by zero, and the infinite quotient gives a quarter turn. An R of
    // (1,1) gives -pi/4.
    return -std::atan(s.R.Y / s.R.X);
}

Vector2d RotateToXAxis(Vector2d v, double angle)
{
    return Rotation(angle)(v);
}

double Cross(Vector2d o, Vector2d a, Vector2d b)
{
    // (0,0), (1,0), (1,1) gives 1 * 1 - 0 * 1 = 1.
    return (a.X - o.X) * (b.Y - o.Y) - (a.Y - o.Y) * (b.X - o.X);
}

} // namespace vision::MinimalBoundingBox
