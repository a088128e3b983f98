/// The recognition parameters, their defaults and the keys that change them.
#pragma once

#include "vision/readings.h"

#include <array>

namespace vision {

/// What counts as the outline of a sticker.
struct OutlineParameters
{
    /// A missing key keeps the field's value.
    void Load(const ParameterMap& prm);

    double m_fParamAreaPercentThreshold = 0.02;   ///< The least share of the photo that a sticker covers.
    double m_fParamSquarenessThreshold = 0.95;    ///< Shorter side over longer side.
    double m_fParamAngleDeviationThreshold = 2.5; ///< Degrees that a sticker may be turned against the others.
    double m_fParamSizeDeviationThreshold = 0.9;  ///< The least ratio of its size and theirs.
    int m_nParamChannels = 4;                     ///< Edges are sought in grey, red, green and blue.
};

/// How a measured colour gets its letter. Hues are whole degrees; the rest runs from 0 to 1.
struct ColorParameters
{
    /// A missing key keeps the field's value.
    void Load(const ParameterMap& prm);

    double m_fParamHighlightThreshold = 0; ///< The share of glare that makes the centre white; 0 is off.
    std::array<int, 5> m_colorHues = {0, 25, 60, 180, 220}; ///< Red, orange, yellow, green, blue.
    int m_whiteMinHue = 200;
    int m_whiteMaxHue = 240;
    double m_whiteSaturationThreshold = 0.3;

    /// Between these hues, what is darker than the threshold is red and the rest is orange.
    int m_redOrangeMinHue = 0;
    int m_redOrangeMaxHue = 0;
    double m_redOrangeBrightnessThreshold = 0;
};

/// Red, orange, yellow, green, blue.
void LoadColorHues(const ParameterMap& prm, std::array<int, 5>& hues);

/// Stores the value of `key` in `field` if `prm` has one. An owner may write "inf" or "nan" in the settings file: a
/// number that is not finite is passed over, so the field keeps its default.
void LoadParameter(const ParameterMap& prm, std::string_view key, double& field);

/// Likewise, truncated toward zero. What no `int` can hold leaves the field as it is.
void LoadParameter(const ParameterMap& prm, std::string_view key, int& field);

} // namespace vision
