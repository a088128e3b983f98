/// Arithmetic on the hue circle, in whole degrees.
#pragma once

#include <cstddef>
#include <span>

namespace vision {

constexpr int kFullTurn = 360;
constexpr int kHalfTurn = 180;

/// Whether `value` lies on the arc that runs upwards from `angle1` to `angle2`, ends included. It may pass through 0.
bool AngularBetween(int angle1, int angle2, int value);

/// The shorter way between two angles.
int AngularDifference(int angle1, int angle2);

/// The way upwards from `angle1` to `angle2`.
int AngularDifferenceRoundRobin(int angle1, int angle2);

/// The index of the one of `angles` that is nearest to `angle`; the first of equally near ones.
size_t IndexOfNearestAngle(int angle, std::span<const int> angles);

/// The circular mean as a whole number of degrees from 0 to 359; 0 when there are no angles.
double AverageOfAngles(std::span<const int> angles);

/// Halves 2 and -2, and leaves every other number as it is.
constexpr int Cull2_1(int m)
{
    return m == 2 || m == -2 ? m / 2 : m;
}

} // namespace vision
