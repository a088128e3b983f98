/// The settings of the zone and Hough readers, and the colour decision that they make.
#pragma once

#include "vision/readings.h"

#include <array>
#include <cstdint>

namespace vision {

struct ReaderParameters
{
    /// A missing key keeps its field. Integer fields take the value truncated.
    void LoadParameters(const ParameterMap& prm);

    /// The letter of the nearest reference hue, or 'W' for a colour pale enough.
    char DetermineColorBasedOnHueAndSaturation(double r, double g, double b) const;

    int32_t m_brightness = 0;
    int32_t m_gauss = 10; ///< The blur's sigma; 0 or less for no blur.
    int32_t m_gaussSize = 7;
    int32_t m_adaptiveThreshold = 30; ///< How many percent below its surroundings a pixel turns black.
    int32_t m_adaptiveDistance = 80;  ///< The side of those surroundings.
    int32_t m_luminanceAdjustment = 80;
    int32_t m_smallAreaThresold = 50;
    int32_t m_nDeskew = 0;

    double m_HoughAngleDeviationFromHorizOrVertical = 1.0; ///< In degrees.
    double m_HoughMapThreshold = 0.5;                      ///< The share of the most votes that a line must exceed.
    double m_HoughSegmentGapThreshold = 2.0;
    double m_HoughMinSegmentLength = 5.0;

    std::array<int32_t, 5> m_colorHues{};    ///< Red, orange, yellow, green, blue.
    int32_t m_whiteIsLike = 0;               ///< The one of these whose hue white stickers show.
    double m_whiteSaturationThreshold = 0.0; ///< Up to this saturation, that hue is white.
    double m_maxWhiteSaturation = 0.0;       ///< Below this saturation, any hue is white.
};

} // namespace vision
