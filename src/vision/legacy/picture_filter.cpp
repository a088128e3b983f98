/*
 * Turns a filter number and its parameter into a filter object that is run once and dropped, and
 * converts colours from hue, saturation and luminance to red, green and blue. HSL2RGB works out
 * the least and greatest channel value and asks Hue_2_RGB for the three channels, a third of a
 * turn apart. Apart from the message that Require keeps for get_Error, no state is changed here.
 */
#include "vision/legacy/picture_filter.h"

#include "vision/colors/angles.h"
#include "vision/legacy/image_filters.h"
#include "vision/legacy/truncate.h"

#include <algorithm>
#include <memory>
#include <stdexcept>

namespace vision {
namespace {

// In single precision, as in the conversion the other way.
constexpr double kOneThird = 1.0f / 3;
constexpr double kTwoThirds = 2.0f / 3;

std::unique_ptr<CFilter> MakeFilter(WorkingPicture& picture, FilterId id, double parameter, std::optional<int32_t> size)
{
    // Gaussian gets the parameter with its fraction; the filters that take `amount` see 2.9 as 2.
    const auto amount = TruncateTo<int32_t>(parameter);
    switch (id)
    {
    case FilterId::Brightness:
        return std::make_unique<CBrightnessFilter>(picture, amount);
    case FilterId::Contrast:
        return std::make_unique<CContrastFilter>(picture, amount);
    case FilterId::Gaussian:
        return std::make_unique<CGaussianFilter>(picture, parameter, size);
    case FilterId::Threshold:
        return std::make_unique<CThresholdFilter>(picture, amount);
    case FilterId::Edge:
        return std::make_unique<CEdgeFilter>(picture);
    }
    // The enum can hold numbers that it does not name, so a 3 cast to FilterId passes the switch
    // and ends here.
    throw std::invalid_argument("There is no filter number " + std::to_string(static_cast<int32_t>(id)) + ".");
}

} // namespace

void PictureFilter::ApplyFilter(WorkingPicture& pJpeg, FilterId nFilterID, double fParam,
                                std::optional<int32_t> varParam)
{
    MakeFilter(pJpeg, nFilterID, fParam, varParam)->Apply();
}

bool PictureFilter::Require(bool condition, const char* error)
{
    // A condition that holds leaves an older message in place, so the text counts only after a
    // false result.
    if (!condition)
        m_bstrError = error;
    return condition;
}

uint8_t PictureFilter::Truncate(double b)
{
    return TruncateTo<uint8_t>(b);
}

double PictureFilter::Min3(double a, double b, double c)
{
    return std::min({a, b, c});
}

double PictureFilter::Max3(double a, double b, double c)
{
    return std::max({a, b, c});
}

double PictureFilter::RGB2Saturation(uint8_t r, uint8_t g, uint8_t b)
{
    return CFilter::RGB2HSL({r, g, b}).Saturation;
}

RGB PictureFilter::HSL2RGB(const HSL& hsl)
{
    const auto [hue, saturation, luminance] = hsl;
    // With luminance 0.5 and saturation 1, the greatest is 1 and the least 0; hue 0 then gives
    // 255, 0, 0.
    const double greatest =
        luminance < 0.5 ? luminance * (1 + saturation) : (luminance + saturation) - saturation * luminance;
    const double least = 2 * luminance - greatest;
    // The fraction is cut, not rounded: a channel of 0.5 gives 127.
    const auto channelAt = [&](double turns) { return Truncate(UINT8_MAX * Hue_2_RGB(least, greatest, turns)); };

    const double turns = static_cast<double>(hue) / kFullTurn;
    return {channelAt(turns + kOneThird), channelAt(turns), channelAt(turns - kOneThird)};
}

double PictureFilter::Hue_2_RGB(double v1, double v2, double vH)
{
    // One step each way is enough, as a hue within one turn is moved by only a third.
    if (vH < 0)
        vH += 1;
    if (vH > 1)
        vH -= 1;

    // The channel rises over the first sixth of the turn, stays at `v2` up to the half, falls
    // until two thirds and then rests at `v1`.
    if (6 * vH < 1)
        return v1 + (v2 - v1) * 6 * vH;
    if (2 * vH < 1)
        return v2;
    if (3 * vH < 2)
        return v1 + (v2 - v1) * (kTwoThirds - vH) * 6;
    return v1;
}

} // namespace vision
