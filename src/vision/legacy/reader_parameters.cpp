/*
 * Fills the reader settings from a parameter map and names a sticker's colour from them. A colour
 * is first tested for being pale at whatever hue, then matched to the nearest reference hue, which
 * may itself stand for white. The hues have to be loaded before colours are judged, since they
 * start as zeros.
 */
#include "vision/legacy/reader_parameters.h"

#include "vision/colors/angles.h"
#include "vision/colors/color_decision.h"
#include "vision/legacy/truncate.h"
#include "vision/parameters.h"

#include <utility>

namespace vision {

void ReaderParameters::LoadParameters(const ParameterMap& prm)
{
    // No key sets m_gauss or m_gaussSize; both keep the values they have.
    LoadParameter(prm, "HoughAngleDeviationFromHorizOrVertical", m_HoughAngleDeviationFromHorizOrVertical);
    LoadParameter(prm, "HoughMapThreshold", m_HoughMapThreshold);
    LoadParameter(prm, "HoughSegmentGapThreshold", m_HoughSegmentGapThreshold);
    LoadParameter(prm, "HoughMinSegmentLength", m_HoughMinSegmentLength);
    LoadParameter(prm, "AdaptiveThreshold", m_adaptiveThreshold);
    LoadParameter(prm, "AdaptiveDistance", m_adaptiveDistance);
    LoadParameter(prm, "Brightness", m_brightness);
    LoadParameter(prm, "SmallAreaThreshold", m_smallAreaThresold);
    LoadParameter(prm, "LuminanceAdjustment", m_luminanceAdjustment);
    LoadParameter(prm, "Deskew", m_nDeskew);
    LoadColorHues(prm, m_colorHues);
    LoadParameter(prm, "WhiteIsLike", m_whiteIsLike);
    LoadParameter(prm, "WhiteSaturation", m_whiteSaturationThreshold);
    LoadParameter(prm, "MaxWhiteSaturation", m_maxWhiteSaturation);
}

char ReaderParameters::DetermineColorBasedOnHueAndSaturation(double r, double g, double b) const
{
    const double saturation = CFilter::RGB2Sat(r, g, b);
    // A limit of 0 switches this test off. It comes first, so a pale colour is white whichever hue
    // is nearest.
    if (m_maxWhiteSaturation > 0 && saturation < m_maxWhiteSaturation)
        return 'W';

    // The hue is taken from whole bytes, while the saturation above used the untruncated channels.
    const int32_t hue = CFilter::RGB2Hue(TruncateTo<uint8_t>(r), TruncateTo<uint8_t>(g), TruncateTo<uint8_t>(b));
    const size_t nearest = IndexOfNearestAngle(hue, m_colorHues);
    // std::cmp_equal compares by value across signedness, so a negative m_whiteIsLike matches no
    // hue. With m_whiteIsLike 2 and a threshold of 0.25, hue 2 at saturation 0.25 is white, and at
    // 0.3 it keeps its letter.
    const bool isWhite = std::cmp_equal(nearest, m_whiteIsLike) && saturation <= m_whiteSaturationThreshold;
    return isWhite ? 'W' : kHueLetters[nearest];
}

} // namespace vision
