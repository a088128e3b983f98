/*
 * Copies numbers from a settings map into the fields of the parameter structs. Both Load methods
 * hand each key and field to a LoadParameter overload, and the int overload goes through the
 * double one, so the test for finite numbers stands in one place. A field whose entry is missing
 * or unusable keeps its value, so loading a second map only changes what that map names.
 */
#include "vision/parameters.h"

#include <cmath>
#include <limits>

namespace vision {

// No key reaches m_nParamChannels, so it keeps its default here.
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
    LoadColorHues(prm, m_colorHues);
    LoadParameter(prm, "WhiteSaturation", m_whiteSaturationThreshold);
    LoadParameter(prm, "WhiteMinHue", m_whiteMinHue);
    LoadParameter(prm, "WhiteMaxHue", m_whiteMaxHue);
    LoadParameter(prm, "RedOrangeMinHue", m_redOrangeMinHue);
    LoadParameter(prm, "RedOrangeMaxHue", m_redOrangeMaxHue);
    LoadParameter(prm, "RedOrangeBrightness", m_redOrangeBrightnessThreshold);
}

void LoadColorHues(const ParameterMap& prm, std::array<int, 5>& hues)
{
    LoadParameter(prm, "RedHue", hues[0]);
    LoadParameter(prm, "OrangeHue", hues[1]);
    LoadParameter(prm, "YellowHue", hues[2]);
    LoadParameter(prm, "GreenHue", hues[3]);
    LoadParameter(prm, "BlueHue", hues[4]);
}

void LoadParameter(const ParameterMap& prm, std::string_view key, double& field)
{
    if (const auto entry = prm.find(key); entry != prm.end() && std::isfinite(entry->second))
        field = entry->second;
}

void LoadParameter(const ParameterMap& prm, std::string_view key, int& field)
{
    // Starting from the field's own value makes a missing entry harmless: a double holds an int
    // exactly, so the same number is stored again.
    double value = field;
    LoadParameter(prm, key, value);
    // Tested before the cast, since casting a double that no int can hold is undefined. An entry
    // of 3e9 leaves the field alone, and -3.7 is stored as -3.
    if (std::abs(value) <= std::numeric_limits<int>::max())
        field = static_cast<int>(value);
}

} // namespace vision
