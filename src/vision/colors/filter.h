/// Colours as red, green and blue, and their hue, saturation and brightness.
#pragma once

#include "vision/legacy/picture_filter.h"

#include <cstdint>

namespace vision {

struct RGB
{
    uint8_t Red = 0;
    uint8_t Green = 0;
    uint8_t Blue = 0;

    bool operator==(const RGB&) const = default;
};

/// To and from the form of a measured colour, 0xRRGGBB.
constexpr uint32_t Pack(RGB color)
{
    return uint32_t{color.Red} << 16 | uint32_t{color.Green} << 8 | color.Blue;
}

constexpr RGB Unpack(uint32_t color)
{
    return {static_cast<uint8_t>(color >> 16), static_cast<uint8_t>(color >> 8), static_cast<uint8_t>(color)};
}

struct HSL
{
    int Hue = 0; ///< Whole degrees, 0 to 359.
    double Saturation = 0;
    double Luminance = 0;
};

/// The base class belongs to the older readers; a run uses only what is declared here.
class CFilter : public PictureFilter
{
public:
    using PictureFilter::PictureFilter;

    static HSL RGB2HSL(RGB rgb);
    static int RGB2Hue(uint8_t r, uint8_t g, uint8_t b);

    /// (max - min) / max, which is not the `Saturation` of `RGB2HSL`.
    static double RGB2Sat(double R, double G, double B);

    /// The largest channel as a share of 255.
    static double RGB2Br(double R, double G, double B);
};

/// The three values by which the colours of stickers are told apart.
struct Hsb
{
    int hue = 0;
    double saturation = 0;
    double brightness = 0;
};

Hsb ToHsb(RGB color);

} // namespace vision
