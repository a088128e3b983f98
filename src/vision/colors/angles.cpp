/*
 * Measures differences and means on a circle of 360 degrees, where 350 and 10 are 20 apart. The
 * arc test and the one-way difference both build on `WayUp`, which adds at most one full turn, so
 * angles from 0 to 359 give results in that range.
 */
#include "vision/colors/angles.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <limits>
#include <numbers>

namespace vision {
namespace {

// Angles come from the settings unchecked, so their differences are taken in 64 bits.
int64_t WayUp(int64_t from, int64_t to)
{
    return to < from ? to - from + kFullTurn : to - from;
}

int Saturated(int64_t angle)
{
    using Limits = std::numeric_limits<int>;
    return static_cast<int>(std::clamp<int64_t>(angle, Limits::min(), Limits::max()));
}

} // namespace

bool AngularBetween(int angle1, int angle2, int value)
{
    // The two parts add up to the whole arc only if `value` is on it. From 350 to 10, 0 gives 10 +
    // 10 = 20, but 180 gives 190 + 190 = 380.
    return WayUp(angle1, value) + WayUp(value, angle2) == WayUp(angle1, angle2);
}

int AngularDifference(int angle1, int angle2)
{
    const int64_t difference = std::abs(int64_t{angle1} - angle2);
    return Saturated(difference <= kHalfTurn ? difference : kFullTurn - difference);
}

int AngularDifferenceRoundRobin(int angle1, int angle2)
{
    return Saturated(WayUp(angle1, angle2));
}

size_t IndexOfNearestAngle(int angle, std::span<const int> angles)
{
    // With no angles this returns 0, which is then not a valid index.
    return std::ranges::min_element(angles, {}, [&](int other) { return AngularDifference(angle, other); }) -
           angles.begin();
}

double AverageOfAngles(std::span<const int> angles)
{
    if (angles.empty())
        return 0;

    // Adding unit vectors makes 350 and 10 average to 0, where a plain mean would give 180.
    double sines = 0;
    double cosines = 0;
    for (const int angle : angles)
    {
        const double radians = angle * std::numbers::pi / kHalfTurn;
        sines += std::sin(radians);
        cosines += std::cos(radians);
    }
    const auto count = static_cast<double>(angles.size());
    const double mean = std::atan2(sines / count, cosines / count) * kHalfTurn / std::numbers::pi;
    const auto degrees = static_cast<int>(mean);
    // `atan2` gives -180 to 180, so -15 becomes 345. The fraction is cut off first, so -0.4 ends
    // as 0 and not 360.
    return degrees < 0 ? degrees + kFullTurn : degrees;
}

} // namespace vision
