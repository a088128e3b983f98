/// A photo as the detectors read it, and the sizes they accept.
#pragma once

#include <cstdint>
#include <span>
#include <vector>

namespace vision {

struct RgbPhoto
{
    /// From a camera buffer (blue, green, red, alpha) of 640 x 480, 640 x 360, 480 x 270 or 320 x 240 pixels.
    /// Any other length is a `std::invalid_argument` that names these sizes.
    static RgbPhoto FromBgra(std::span<const uint8_t> pixels);

    /// Likewise from red, green, blue pixels, 640 x 480 or 320 x 240 of them.
    static RgbPhoto FromRgb(std::span<const uint8_t> pixels);

    int m_width = 0;
    int m_height = 0;
    std::vector<uint8_t> m_rgbpixels; ///< Red, green, blue; top row first.
};

/// Any number of pixels, from blue, green, red, alpha to red, green, blue.
std::vector<uint8_t> BgraToRgb(std::span<const uint8_t> pixels);

} // namespace vision
