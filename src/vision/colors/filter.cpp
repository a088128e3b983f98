/*
 * Derives hue, saturation and brightness from the three channels. `ToHsb` takes only the hue from
 * the HSL conversion; its saturation and brightness come from separate formulas based on the
 * largest channel.
 */
#include "vision/colors/filter.h"

#include "vision/colors/angles.h"

#include <algorithm>

namespace vision {

HSL CFilter::RGB2HSL(RGB rgb)
{
    // The hue is truncated, so the single precision here decides on which side of a whole degree a colour falls.
    const double r = rgb.Red / 255.0f;
    const double g = rgb.Green / 255.0f;
    const double b = rgb.Blue / 255.0f;
    constexpr double kOneThird = 1.0f / 3;
    constexpr double kTwoThirds = 2.0f / 3;

    const auto [min, max] = std::minmax({r, g, b});
    const double luminance = (max + min) * 0.5;
    const double delta = max - min;
    // Equal channels have no hue, and going on would divide by zero; hue and saturation stay 0.
    if (delta == 0)
        return {.Luminance = luminance};

    // A share of the full circle: the largest channel picks the third, and the other two shift the
    // hue up to a sixth either way.
    double turn = 0;
    if (r == max)
        turn = (g - b) / 6 / delta;
    else if (g == max)
        turn = (b - r) / 6 / delta + kOneThird;
    else
        turn = (r - g) / 6 / delta + kTwoThirds;
    // Reds with more blue than green come out negative: 255, 0, 128 gives about -0.084, which
    // becomes 0.916 and a hue of 329.
    if (turn < 0)
        turn += 1;

    return {.Hue = static_cast<int>(turn * kFullTurn),
            .Saturation = delta / (luminance <= 0.5 ? max + min : 2 - max - min),
            .Luminance = luminance};
}

int CFilter::RGB2Hue(uint8_t r, uint8_t g, uint8_t b)
{
    return RGB2HSL({r, g, b}).Hue;
}

double CFilter::RGB2Sat(double R, double G, double B)
{
    const auto [min, max] = std::minmax({R, G, B});
    // Black would divide by zero, so it counts as unsaturated.
    return max == 0 ? 0 : (max - min) / max;
}

double CFilter::RGB2Br(double R, double G, double B)
{
    return std::max({R, G, B}) / 255;
}

Hsb ToHsb(RGB color)
{
    const auto [r, g, b] = color;
    return {CFilter::RGB2Hue(r, g, b), CFilter::RGB2Sat(r, g, b), CFilter::RGB2Br(r, g, b)};
}

} // namespace vision
