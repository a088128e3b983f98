/// The whole degrees at which the Hough transform tries a line, and their sines and cosines.
#pragma once

#include "vision/colors/angles.h"

#include <array>
#include <cstdint>
#include <numbers>

namespace vision {

constexpr int32_t kRightAngle = 90;

constexpr int32_t kFirstTheta = -kRightAngle;
constexpr int32_t kLastTheta = kHalfTurn;
constexpr int32_t kThetaCount = kLastTheta - kFirstTheta + 1;

constexpr double Radians(double degrees)
{
    return degrees * std::numbers::pi / kHalfTurn;
}

/// The sine of every theta plus `lead` degrees, rounded to four decimals.
constexpr std::array<double, kThetaCount> RoundedSines(int32_t lead)
{
    constexpr std::array<int32_t, kRightAngle + 1> kTenThousandths{
        0,    175,  349,  523,  698,  872,  1045, 1219, 1392, 1564, 1736, 1908, 2079, 2250, 2419, 2588,
        2756, 2924, 3090, 3256, 3420, 3584, 3746, 3907, 4067, 4226, 4384, 4540, 4695, 4848, 5000, 5150,
        5299, 5446, 5592, 5736, 5878, 6018, 6157, 6293, 6428, 6561, 6691, 6820, 6947, 7071, 7193, 7314,
        7431, 7547, 7660, 7771, 7880, 7986, 8090, 8192, 8290, 8387, 8480, 8572, 8660, 8746, 8829, 8910,
        8988, 9063, 9135, 9205, 9272, 9336, 9397, 9455, 9511, 9563, 9613, 9659, 9703, 9744, 9781, 9816,
        9848, 9877, 9903, 9925, 9945, 9962, 9976, 9986, 9994, 9998, 10000};

    std::array<double, kThetaCount> sines{};
    for (int32_t i = 0; i < kThetaCount; ++i)
    {
        const int32_t degrees = kFirstTheta + i + lead;
        const int32_t mirrored = degrees > kRightAngle ? kHalfTurn - degrees : degrees;
        sines[i] = (mirrored < 0 ? -kTenThousandths[-mirrored] : kTenThousandths[mirrored]) / 10000.0;
    }
    return sines;
}

/// Indexed by theta less `kFirstTheta`.
struct HoughTables
{
    static constexpr std::array<double, kThetaCount> m_sin = RoundedSines(0);
    static constexpr std::array<double, kThetaCount> m_cos = RoundedSines(kRightAngle);
};

} // namespace vision
