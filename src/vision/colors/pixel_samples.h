/// The pixels seen of one sticker, and the one colour that stands for them.
#pragma once

#include "vision/colors/filter.h"

#include <optional>
#include <vector>

namespace vision {

/// Entry i of the three lists is one pixel.
struct PixelSamples
{
    std::vector<uint8_t> Rs;
    std::vector<uint8_t> Gs;
    std::vector<uint8_t> Bs;
};

/// True if glare makes up more than that share of the pixels. Otherwise the glare is removed.
/// A threshold of 0 switches both off.
bool HandleHighlights(PixelSamples& samples, double hightlightThreshold);

/// The median of each channel, the upper one for an even count; nothing without pixels.
std::optional<RGB> MedianColor(const PixelSamples& samples);

} // namespace vision
