/// Turning a picture black and white.
#pragma once

#include "vision/legacy/working_picture.h"

#include <cstdint>
#include <vector>

namespace vision {

/// For every pixel, the sum of the luminances from the top left corner up to and including it.
using IntegralImage = std::vector<int64_t>;

IntegralImage IntegrateLuminance(const WorkingPicture& picture);

/// Two ways to take a percentage, whose results can differ in the last bit.
enum class PercentRule
{
    DivideLast,
    DivideFirst
};

/// Fills the black-and-white picture: a pixel is black when it is `percent` or more below the mean of the `window`
/// pixels square around it.
void ThresholdAdaptively(WorkingPicture& picture, const IntegralImage& integral, int32_t percent, int32_t window,
                         PercentRule rule);

/// Turns the colour picture itself black below the given luminance and white from it on.
void ThresholdColors(WorkingPicture& picture, int32_t threshold);

} // namespace vision
