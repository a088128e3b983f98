/*
 * Computes the geometry of points and four-cornered shapes. MoveRect turns a grid step into an
 * angle and leaves the shift to Moved, while Scale works around the point that CenterOf gives.
 */
#include "vision/geometry/vector2d.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace vision {
namespace {

// With y downwards, angles grow clockwise on the screen, so down (0, 1) is pi / 2, whose sine of 1
// raises y. Up is 3 * pi / 2, whose sine of -1 lowers it.
double AngleOfStep(int whereX, int whereY)
{
    using std::numbers::pi;
    if (whereX == -1 && whereY == 0)
        return pi;
    if (whereX == 0 && whereY == 1)
        return pi / 2;
    if (whereX == 0 && whereY == -1)
        return 3 * pi / 2;
    return 0;
}

} // namespace

double Vector2d::Distance(Vector2d v) const
{
    const Vector2d difference = Subtract(v);
    return std::sqrt(difference.X * difference.X + difference.Y * difference.Y);
}

void Vector2d::SetRect(Quadrilateral& dest, const Quadrilateral& source)
{
    dest = source;
}

void Vector2d::MoveRect(Quadrilateral& rect, double distance, double orientation, int whereX, int whereY)
{
    rect = Moved(rect, distance, AngleOfStep(whereX, whereY) + orientation);
}

void Vector2d::Scale(Quadrilateral& rect, double fScaleFactor)
{
    // Taken before the loop, because the loop overwrites the corners it is computed from. With a
    // factor of 2, a corner 3 to the right of the centre ends up 6 to the right.
    const Vector2d center = CenterOf(rect);
    for (Vector2d& corner : rect)
        corner = center + (corner - center) * fScaleFactor;
}

Vector2d CenterOf(const Quadrilateral& rect)
{
    return (rect[0] + rect[2]) * 0.5;
}

Quadrilateral Moved(Quadrilateral rect, double distance, double angle)
{
    const Vector2d step = Vector2d{std::cos(angle), std::sin(angle)} * distance;
    for (Vector2d& corner : rect)
        corner = corner + step;
    return rect;
}

Extent ExtentOf(const Quadrilateral& rect)
{
    const auto [minX, maxX] = std::minmax({rect[0].X, rect[1].X, rect[2].X, rect[3].X});
    const auto [minY, maxY] = std::minmax({rect[0].Y, rect[1].Y, rect[2].Y, rect[3].Y});
    return {minX, maxX, minY, maxY};
}

} // namespace vision
