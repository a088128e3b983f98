/// Paths to test with, and ways to look at what came out.
#pragma once

#include "raster/raven.h"

#include <gmock/gmock.h>

#include <limits>
#include <ostream>
#include <string>

namespace raster {

using Bytes = std::vector<uint8_t>;
using Points = std::vector<Point>;
using Picture = std::vector<std::string>;

inline constexpr double kInfinity = std::numeric_limits<double>::infinity();
// Unequal to everything, itself included, so tests can feed it in but cannot look for it with
// EXPECT_EQ.
inline constexpr double kNotANumber = std::numeric_limits<double>::quiet_NaN();
inline constexpr int kMaxInt = std::numeric_limits<int>::max();
inline constexpr int kMinInt = std::numeric_limits<int>::min();

// GoogleTest finds this by argument-dependent lookup, so it must stay in the namespace of Point;
// failed comparisons then show coordinates.
inline void PrintTo(Point p, std::ostream* out)
{
    *out << '(' << p.x << ", " << p.y << ')';
}

inline RavenPath polyline(const Points& points)
{
    RavenPath path;
    for (const Point p : points)
        path.length() == 0 ? path.moveTo(p) : path.lineTo(p);
    return path;
}

// Closing adds the edge from the last corner back to the first, so callers do not repeat the first
// corner.
inline RavenPath polygon(const Points& corners)
{
    RavenPath path = polyline(corners);
    path.close();
    return path;
}

inline RavenPath rectangle(double x0, double y0, double x1, double y1)
{
    // The corners run the same way round as long as x0 < x1 and y0 < y1; swapping one pair
    // reverses the direction.
    return polygon({{x0, y0}, {x1, y0}, {x1, y1}, {x0, y1}});
}

inline std::shared_ptr<RavenPattern> solid(const RavenColor& color)
{
    return std::make_shared<RavenSolidColor>(color);
}

inline Bytes bytesOf(std::span<const uint8_t> bytes)
{
    return {bytes.begin(), bytes.end()};
}

inline RavenColor pixelAt(const RavenBitmap& bitmap, int x, int y)
{
    RavenColor pixel;
    bitmap.getPixel(x, y, pixel);
    return pixel;
}

/// By the first component: '.' for 0, '#' for 255 and '+' for anything between.
inline Picture pictureOf(const RavenBitmap& bitmap)
{
    Picture rows(bitmap.getHeight());
    for (int y = 0; y < bitmap.getHeight(); ++y)
    {
        for (int x = 0; x < bitmap.getWidth(); ++x)
        {
            const int level = pixelAt(bitmap, x, y)[0];
            rows[y] += level == 0 ? '.' : level == 255 ? '#' : '+';
        }
    }
    return rows;
}

/// A black bitmap with an engine that fills in white.
struct Canvas
{
    Canvas(int width, int height, bool antialias = false, RavenColorMode mode = ravenModeMono8, bool alpha = false)
        : bitmap(width, height, 1, mode, alpha), engine(bitmap, antialias)
    {
        engine.setFillPattern(solid({255, 255, 255}));
    }

    RavenError fillAll()
    {
        // Reaching 1 past the bitmap on each side keeps the edges off its pixels, so antialiasing
        // leaves no partly covered border.
        return engine.fill(rectangle(-1, -1, bitmap.getWidth() + 1, bitmap.getHeight() + 1), false);
    }

    // Must be declared before the engine, which the constructor builds from it.
    RavenBitmap bitmap;
    Raven engine;
};

} // namespace raster
