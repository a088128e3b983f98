/// Points and quadrilaterals in photo coordinates: x to the right, y downwards.
#pragma once

#include <array>
#include <compare>

namespace vision {

struct Vector2d;

/// Four corners, clockwise on the screen. Those of a sticker start at its top left.
using Quadrilateral = std::array<Vector2d, 4>;

struct Vector2d
{
    double X = 0;
    double Y = 0;

    void Set(Vector2d v) { *this = v; }
    Vector2d Add(Vector2d v) const { return {X + v.X, Y + v.Y}; }
    Vector2d Subtract(Vector2d v) const { return {X - v.X, Y - v.Y}; }
    double Distance(Vector2d v) const;

    friend Vector2d operator+(Vector2d first, Vector2d second) { return first.Add(second); }
    friend Vector2d operator-(Vector2d first, Vector2d second) { return first.Subtract(second); }
    friend Vector2d operator*(Vector2d v, double factor) { return {v.X * factor, v.Y * factor}; }

    /// Exact comparison, by x and then by y.
    friend auto operator<=>(const Vector2d&, const Vector2d&) = default;
    static bool IsDoubleEqual(double d1, double d2) { return d1 == d2; }

    static void SetRect(Quadrilateral& dest, const Quadrilateral& source);

    /// Moves right (1, 0), left (-1, 0), down (0, 1) or up (0, -1), in a frame turned by `orientation` radians.
    /// Any other pair counts as right.
    static void MoveRect(Quadrilateral& rect, double distance, double orientation, int whereX, int whereY);

    /// Grows or shrinks `rect` about its centre.
    static void Scale(Quadrilateral& rect, double fScaleFactor);
};

/// The midpoint of corners 0 and 2.
Vector2d CenterOf(const Quadrilateral& rect);

/// `rect` moved by `distance` in the direction `angle`, in radians clockwise from the x axis.
Quadrilateral Moved(Quadrilateral rect, double distance, double angle);

/// The least and greatest coordinates of a shape.
struct Extent
{
    double minX = 0;
    double maxX = 0;
    double minY = 0;
    double maxY = 0;
};

Extent ExtentOf(const Quadrilateral& rect);

} // namespace vision
