/*
 * Sorts a measured colour into one of six letters by a fixed chain of tests on its hue, saturation
 * and brightness. White goes first, then the band of hues that red and orange share, where
 * brightness decides; what is left takes the letter of the nearest reference hue.
 */
#include "vision/colors/color_decision.h"

#include "vision/colors/angles.h"

namespace vision {
namespace {

bool IsWhite(const Hsb& color, const ColorParameters& parameters)
{
    // Without saturation the hue is only the default 0, so a grey, black included, counts as white
    // whatever the hue range says.
    const bool isGrey = color.saturation == 0;
    return isGrey || (AngularBetween(parameters.m_whiteMinHue, parameters.m_whiteMaxHue, color.hue) &&
                      color.saturation <= parameters.m_whiteSaturationThreshold);
}

bool IsInRedOrangeOverlap(int hue, const ColorParameters& parameters)
{
    return parameters.m_redOrangeMinHue != parameters.m_redOrangeMaxHue &&
           parameters.m_redOrangeBrightnessThreshold != 0 &&
           AngularBetween(parameters.m_redOrangeMinHue, parameters.m_redOrangeMaxHue, hue);
}

} // namespace

char DetermineColorBasedOnHueAndSaturation(RGB color, const ColorParameters& parameters)
{
    const Hsb hsb = ToHsb(color);
    if (IsWhite(hsb, parameters))
        return 'W';
    if (IsInRedOrangeOverlap(hsb.hue, parameters))
        return hsb.brightness < parameters.m_redOrangeBrightnessThreshold ? 'R' : 'O';
    return kHueLetters[IndexOfNearestAngle(hsb.hue, parameters.m_colorHues)];
}

} // namespace vision
