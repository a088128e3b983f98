/// Arithmetic on the hue circle, in whole degrees.
#pragma once

#include <cstdint>
#include <span>

namespace vision {

constexpr int32_t kFullTurn = 360;
constexpr int32_t kHalfTurn = 180;

/// Whether `value` lies on the arc that runs upwards from `angle1` to `angle2`, ends included. It may pass through 0.
bool AngularBetween(int32_t angle1, int32_t angle2, int32_t value);

/// The shorter way between two angles.
int32_t AngularDifference(int32_t angle1, int32_t angle2);

/// The way upwards from `angle1` to `angle2`.
int32_t AngularDifferenceRoundRobin(int32_t angle1, int32_t angle2);

/// The index of the one of `angles` that is nearest to `angle`; the first of equally near ones.
size_t IndexOfNearestAngle(int32_t angle, std::span<const int32_t> angles);

/// The circular mean as a whole number of degrees from 0 to 359; 0 when there are no angles.
double AverageOfAngles(std::span<const int32_t> angles);

/// Halves 2 and -2, and leaves every other number as it is.
constexpr int32_t Cull2_1(int32_t m)
{
    return m == 2 || m == -2 ? m / 2 : m;
}

} // namespace vision
