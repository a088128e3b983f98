/// The engine's rounding rules and byte arithmetic.
#pragma once

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <limits>

namespace raster {

/// Drops the fraction. Values beyond the range of an int saturate, and NaN gives 0.
inline int truncateToInt(double x)
{
    using Limits = std::numeric_limits<int>;
    return std::isnan(x) ? 0 : static_cast<int>(std::clamp<double>(x, Limits::min(), Limits::max()));
}

struct RavenMath
{
    static int ravenFloor(double x) { return truncateToInt(std::floor(x)); }
    static int ravenCeil(double x) { return truncateToInt(std::ceil(x)); }
    /// Halves go up, also below zero.
    static int ravenRound(double x) { return ravenFloor(x + 0.5); }

    /// Nearly x / 255, for a product of two bytes.
    static constexpr uint8_t div255(int x) { return static_cast<uint8_t>((int64_t{x} + (x >> 8) + 128) >> 8); }
    static constexpr uint8_t clip255(int x) { return static_cast<uint8_t>(std::clamp(x, 0, 255)); }

    static double ravenAbs(double x) { return std::abs(x); }
    static double ravenAvg(double x, double y) { return (x + y) * 0.5; }
    static double ravenSqrt(double x) { return std::sqrt(x); }
    static double ravenPow(double x, double y) { return std::pow(x, y); }

    static double ravenDist(double x0, double y0, double x1, double y1)
    {
        return std::sqrt((x1 - x0) * (x1 - x0) + (y1 - y0) * (y1 - y0));
    }

    /// Whether the determinant is at least epsilon away from zero.
    static bool ravenCheckDet(double m11, double m12, double m21, double m22, double epsilon)
    {
        return std::abs(m11 * m22 - m12 * m21) >= epsilon;
    }
};

/// A fraction of 0 to 1 as a byte. Values outside wrap.
inline uint8_t fractionToByte(double fraction)
{
    return static_cast<uint8_t>(RavenMath::ravenRound(fraction * 255));
}

} // namespace raster
