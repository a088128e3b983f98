#include "vision/colors/angles.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <numbers>

namespace vision {
namespace {

// Angles come from the settings unchecked, so their differences are taken in 64 bits.
int64_t WayUp(int64_t from, int64_t to)
{
    return to < from ? to - from + kFullTurn : to - from;
}

int32_t Saturated(int64_t angle)
{
    using Limits = std::numeric_limits<int32_t>;
    return static_cast<int32_t>(std::clamp<int64_t>(angle, Limits::min(), Limits::max()));
}

} // namespace

bool AngularBetween(int32_t angle1, int32_t angle2, int32_t value)
{
    return WayUp(angle1, value) + WayUp(value, angle2) == WayUp(angle1, angle2);
}

int32_t AngularDifference(int32_t angle1, int32_t angle2)
{
    const int64_t difference = std::abs(int64_t{angle1} - angle2);
    return Saturated(difference <= kHalfTurn ? difference : kFullTurn - difference);
}

int32_t AngularDifferenceRoundRobin(int32_t angle1, int32_t angle2)
{
    return Saturated(WayUp(angle1, angle2));
}

size_t IndexOfNearestAngle(int32_t angle, std::span<const int32_t> angles)
{
    return std::ranges::min_element(angles, {}, [&](int32_t other) { return AngularDifference(angle, other); }) -
           angles.begin();
}

double AverageOfAngles(std::span<const int32_t> angles)
{
    if (angles.empty())
        return 0;

    double sines = 0;
    double cosines = 0;
    for (const int32_t angle : angles)
    {
        const double radians = angle * std::numbers::pi / kHalfTurn;
        sines += std::sin(radians);
        cosines += std::cos(radians);
    }
    const auto count = static_cast<double>(angles.size());
    const double mean = std::atan2(sines / count, cosines / count) * kHalfTurn / std::numbers::pi;
    const auto degrees = static_cast<int32_t>(mean);
    return degrees < 0 ? degrees + kFullTurn : degrees;
}

} // namespace vision
