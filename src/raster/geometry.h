/// Points, matrices and boxes of the plane, and runs and blocks of pixels.
#pragma once

#include <algorithm>
#include <array>
#include <cmath>

namespace raster {

struct Point
{
    double x = 0;
    double y = 0;

    void Add(double dx, double dy) { *this = *this + Point{dx, dy}; }

    friend Point operator+(Point a, Point b) { return {a.x + b.x, a.y + b.y}; }
    friend Point operator-(Point a, Point b) { return {a.x - b.x, a.y - b.y}; }
    friend Point operator-(Point a) { return {-a.x, -a.y}; }
    friend Point operator*(double factor, Point a) { return {factor * a.x, factor * a.y}; }
    friend bool operator==(Point, Point) = default;
};

inline double dot(Point a, Point b)
{
    return a.x * b.x + a.y * b.y;
}

/// [a, b, c, d, e, f] maps (x, y) to (a x + c y + e, b x + d y + f).
using Matrix = std::array<double, 6>;

inline constexpr Matrix kIdentity{1, 0, 0, 1, 0, 0};

/// Maps a distance rather than a position: the translation is left out.
inline Point transformDelta(const Matrix& m, Point p)
{
    return {m[0] * p.x + m[2] * p.y, m[1] * p.x + m[3] * p.y};
}

inline Point transform(const Matrix& m, Point p)
{
    return transformDelta(m, p) + Point{m[4], m[5]};
}

struct Box
{
    double xMin = 0;
    double yMin = 0;
    double xMax = 0;
    double yMax = 0;

    static Box at(Point p) { return {p.x, p.y, p.x, p.y}; }

    void include(Point p)
    {
        *this = {std::min(xMin, p.x), std::min(yMin, p.y), std::max(xMax, p.x), std::max(yMax, p.y)};
    }

    /// Boxes that do not meet leave crossed bounds.
    void intersect(const Box& other)
    {
        *this = {std::max(xMin, other.xMin), std::max(yMin, other.yMin), std::min(xMax, other.xMax),
                 std::min(yMax, other.yMax)};
    }

    /// The box around the four mapped corners.
    Box transformed(const Matrix& m) const
    {
        Box box = at(transform(m, {xMin, yMin}));
        for (const Point corner : {Point{xMin, yMax}, {xMax, yMin}, {xMax, yMax}})
            box.include(transform(m, corner));
        return box;
    }

    friend bool operator==(const Box&, const Box&) = default;
};

/// The columns x0 to x1 of one row, both included; empty when x0 > x1.
struct PixelSpan
{
    int x0 = 0;
    int x1 = -1;

    PixelSpan within(int first, int last) const { return {std::max(x0, first), std::min(x1, last)}; }
    bool empty() const { return x0 > x1; }

    friend bool operator==(PixelSpan, PixelSpan) = default;
};

/// A block of pixels, all four bounds included.
struct PixelBox
{
    int xMin = 0;
    int yMin = 0;
    int xMax = -1;
    int yMax = -1;

    friend bool operator==(const PixelBox&, const PixelBox&) = default;
};

/// The largest device coordinate that is drawn. Supersampled, it still leaves room in an int.
inline constexpr int kMaxCoordinate = 1 << 28;

/// False for a point that is too far away, infinite or not a number.
inline bool isDrawable(Point p)
{
    return std::abs(p.x) <= kMaxCoordinate && std::abs(p.y) <= kMaxCoordinate;
}

} // namespace raster
