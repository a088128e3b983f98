/// Lines, segments, upright rectangles and polygons.
#pragma once

#include "vision/geometry/vector2d.h"

#include <vector>

namespace vision {

/// The line through `A` in the direction `R`.
struct Line2d
{
    Vector2d A;
    Vector2d R;
};

/// The stretch from `A` to `B`.
struct Segment2d : Line2d
{
    Segment2d(Vector2d point1, Vector2d point2) : Line2d{point1, point2 - point1}, B(point2) {}

    double Length() const { return A.Distance(B); }

    Vector2d B;
};

/// A rectangle with sides along the axes.
struct Rectangle2d
{
    Rectangle2d() = default;

    /// From the corner with the least coordinates and the one opposite.
    Rectangle2d(Vector2d a, Vector2d c) : Location(a), Size(c - a) {}

    double Area() const { return Size.X * Size.Y; }

    Quadrilateral get_Points() const
    {
        const Vector2d opposite = Location + Size;
        return {Location, {opposite.X, Location.Y}, opposite, {Location.X, opposite.Y}};
    }

    Vector2d Location;
    Vector2d Size;
};

struct Polygon2d
{
    std::vector<Vector2d> Points;
};

} // namespace vision
