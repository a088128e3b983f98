#include "vision/parameters.h"

#include <cmath>
#include <limits>

namespace vision {

void OutlineParameters::Load(const ParameterMap& prm)
{
    LoadParameter(prm, "AreaPercentage", m_fParamAreaPercentThreshold);
    LoadParameter(prm, "Squareness", m_fParamSquarenessThreshold);
    LoadParameter(prm, "AngleDeviation", m_fParamAngleDeviationThreshold);
    LoadParameter(prm, "SizeDeviation", m_fParamSizeDeviationThreshold);
}

void ColorParameters::Load(const ParameterMap& prm)
{
    LoadParameter(prm, "Highlight", m_fParamHighlightThreshold);
    LoadParameter(prm, "RedHue", m_colorHues[0]);
    LoadParameter(prm, "OrangeHue", m_colorHues[1]);
    LoadParameter(prm, "YellowHue", m_colorHues[2]);
    LoadParameter(prm, "GreenHue", m_colorHues[3]);
    LoadParameter(prm, "BlueHue", m_colorHues[4]);
    LoadParameter(prm, "WhiteSaturation", m_whiteSaturationThreshold);
    LoadParameter(prm, "WhiteMinHue", m_whiteMinHue);
    LoadParameter(prm, "WhiteMaxHue", m_whiteMaxHue);
    LoadParameter(prm, "RedOrangeMinHue", m_redOrangeMinHue);
    LoadParameter(prm, "RedOrangeMaxHue", m_redOrangeMaxHue);
    LoadParameter(prm, "RedOrangeBrightness", m_redOrangeBrightnessThreshold);
}

void LoadParameter(const ParameterMap& prm, std::string_view key, double& field)
{
    if (const auto entry = prm.find(key); entry != prm.end())
        field = entry->second;
}

void LoadParameter(const ParameterMap& prm, std::string_view key, int& field)
{
    double value = field;
    LoadParameter(prm, key, value);
    if (std::abs(value) <= std::numeric_limits<int>::max())
        field = static_cast<int>(value);
}

} // namespace vision
