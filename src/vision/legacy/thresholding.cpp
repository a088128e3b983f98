/*
 * Makes black and white out of luminance, either by comparing each pixel with the mean around it
 * or by one fixed limit. IntegrateLuminance comes first for the adaptive way: its running sums
 * give a window's total from four lookups, whatever the window's size. ThresholdAdaptively writes
 * only m_binarypixels, so the luminances it reads stay unchanged during the pass, while
 * ThresholdColors overwrites the colours themselves.
 */
#include "vision/legacy/thresholding.h"

#include <algorithm>

namespace vision {
namespace {

struct Surroundings
{
    int64_t count;
    int64_t sum;
};

/// The window is cut to the picture, and then loses its first column and row.
Surroundings SurroundingsOf(const WorkingPicture& picture, const IntegralImage& integral, int32_t x, int32_t y,
                            int32_t reach)
{
    const int32_t x1 = std::max(0, x - reach);
    const int32_t y1 = std::max(0, y - reach);
    const int32_t x2 = std::min(picture.m_width - 1, x + reach);
    const int32_t y2 = std::min(picture.m_height - 1, y + reach);
    const auto upTo = [&](int32_t column, int32_t row) { return integral.at(picture.IndexOf(column, row)); };
    // The part above and left of the window is subtracted twice and so added back once. At x = y =
    // 5 with a reach of 2, away from the borders, the corners are 3 and 7: columns and rows 4 to 7
    // count, 16 pixels in all.
    return {int64_t{x2 - x1} * (y2 - y1), upTo(x2, y2) - upTo(x2, y1) - upTo(x1, y2) + upTo(x1, y1)};
}

} // namespace

IntegralImage IntegrateLuminance(const WorkingPicture& picture)
{
    IntegralImage integral(static_cast<size_t>(picture.m_width) * picture.m_height);
    for (int32_t y = 0; y < picture.m_height; ++y)
    {
        int64_t row = 0;
        for (int32_t x = 0; x < picture.m_width; ++x)
        {
            row += picture.GetRgbPixel(x, y);
            // The sum of this row so far, plus all the rows above up to the same column.
            integral[picture.IndexOf(x, y)] = row + (y > 0 ? integral[picture.IndexOf(x, y - 1)] : 0);
        }
    }
    return integral;
}

void ThresholdAdaptively(WorkingPicture& picture, const IntegralImage& integral, int32_t percent, int32_t window,
                         PercentRule rule)
{
    const double kept = 100.0 - percent;
    const double share = kept / 100.0;
    for (int32_t y = 0; y < picture.m_height; ++y)
        for (int32_t x = 0; x < picture.m_width; ++x)
        {
            // The integral must come from a picture of the same size, as it is indexed with this
            // one's width. A window of 0 or 1 leaves count and sum at 0, which turns the pixel
            // black.
            const auto [count, sum] = SurroundingsOf(picture, integral, x, y, window / 2);
            const double limit = rule == PercentRule::DivideLast ? sum * kept / 100.0 : sum * share;
            // Multiplying by the count avoids a division, also by 0. For 30 percent, 16 pixels and
            // a mean of 100, the limit is 1120: luminance 70 gives 1120 and is black, 71 gives
            // 1136 and is white.
            const bool white = picture.GetRgbPixel(x, y) * count > limit;
            picture.SetPixel(x, y, white ? WorkingPicture::kWhite : WorkingPicture::kBlack);
        }
}

void ThresholdColors(WorkingPicture& picture, int32_t threshold)
{
    for (int32_t y = 0; y < picture.m_height; ++y)
        for (int32_t x = 0; x < picture.m_width; ++x)
        {
            const bool dark = picture.GetRgbPixel(x, y) < threshold;
            picture.SetColor(x, y, dark ? RGB{} : RGB{UINT8_MAX, UINT8_MAX, UINT8_MAX});
        }
}

} // namespace vision
