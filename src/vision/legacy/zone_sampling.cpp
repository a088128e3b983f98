/*
 * Chooses the box of a zone to sample, measures the median colour and the glare in it, and can
 * draw both box and colour into the picture. SampleBox supplies the box that SampleColor reads and
 * DrawSampleBox outlines. Drawing overwrites the colours, so sampling has to come before it.
 */
#include "vision/legacy/zone_sampling.h"

#include "vision/colors/pixel_samples.h"

#include <algorithm>

namespace vision {
namespace {

constexpr double kStripShare = 0.15;
constexpr uint8_t kDarkestSampled = 15;
constexpr uint8_t kBrightestSampled = 245;
constexpr double kOverexposedShare = 0.9;
constexpr RGB kOutlineColor{255, 123, 80};
constexpr int32_t kSwatchSize = 14;

void Fill(WorkingPicture& picture, const HoughRect& box, RGB color)
{
    for (int32_t y = box.m_y; y < box.m_y + box.m_height; ++y)
        for (int32_t x = box.m_x; x < box.m_x + box.m_width; ++x)
            picture.SetColor(x, y, color);
}

} // namespace

HoughRect SampleBox(const WorkingPicture& picture, const ZoneInfo& zone, ZonePart part, int32_t stickerSize)
{
    // The depth loses its fraction: a size of 50 gives 7.5, so 7.
    const auto depth = static_cast<int32_t>(stickerSize * kStripShare);
    // Each strip moves one side and keeps the zone's other three. With depth 7, the right strip of
    // a zone from 100 to 150 starts at 143.
    const int32_t left = part == ZonePart::RightStrip ? std::max(0, zone.m_maxX - depth) : zone.m_minX;
    const int32_t top = part == ZonePart::BottomStrip ? std::max(0, zone.m_maxY - depth) : zone.m_minY;
    const int32_t right = part == ZonePart::LeftStrip ? std::min(left + depth, picture.m_width - 1) : zone.m_maxX;
    const int32_t bottom = part == ZonePart::TopStrip ? std::min(top + depth, picture.m_height - 1) : zone.m_maxY;
    // The box ends before the right and bottom coordinates, so a strip from 143 to 150 covers
    // columns 143 to 149.
    return {left, top, right - left, bottom - top};
}

ZoneSample SampleColor(const WorkingPicture& picture, const HoughRect& box)
{
    PixelSamples samples;
    int64_t glaring = 0;
    for (int32_t y = box.m_y; y < box.m_y + box.m_height; ++y)
        for (int32_t x = box.m_x; x < box.m_x + box.m_width; ++x)
        {
            // Luminance 246 and up counts as glare, 15 to 245 is sampled, and darker pixels are
            // left out but still count in the area.
            const uint8_t luminance = picture.GetRgbPixel(x, y);
            if (luminance > kBrightestSampled)
                ++glaring;
            else if (luminance >= kDarkestSampled)
            {
                const RGB color = picture.ColorAt(x, y);
                samples.Rs.push_back(color.Red);
                samples.Gs.push_back(color.Green);
                samples.Bs.push_back(color.Blue);
            }
        }

    const double area = static_cast<double>(box.m_width) * box.m_height;
    // The test for glaring pixels keeps an empty box from dividing by 0. Of 100 pixels, 91 must
    // glare; 90 are not enough.
    return {MedianColor(samples).value_or(RGB{}), glaring > 0 && glaring / area > kOverexposedShare};
}

void DrawSampleBox(WorkingPicture& picture, const HoughRect& box, const ZoneInfo& zone)
{
    const auto [x, y, width, height] = box;
    // The right and bottom lines lie one pixel beyond the sampled box and must still be inside the
    // picture, or SetColor throws.
    for (const HoughRect& side : {HoughRect{x, y, width, 1}, HoughRect{x, y + height, width, 1},
                                  HoughRect{x, y, 1, height}, HoughRect{x + width, y, 1, height}})
        Fill(picture, side, kOutlineColor);

    const RGB median{static_cast<uint8_t>(zone.m_medianR), static_cast<uint8_t>(zone.m_medianG),
                     static_cast<uint8_t>(zone.m_medianB)};
    // A zone near the right or bottom border has room for only part of the swatch.
    const int32_t swatchWidth = std::min(kSwatchSize, picture.m_width - (x + 1));
    // With height 100 and y = 90, nine rows remain, 91 to 99. On the last row none remain, and
    // Fill paints nothing.
    const int32_t swatchHeight = std::min(kSwatchSize, picture.m_height - (y + 1));
    // The swatch starts one pixel in, which leaves the top and left lines visible. In a box
    // smaller than the swatch it covers the other two.
    Fill(picture, {x + 1, y + 1, swatchWidth, swatchHeight}, median);
}

} // namespace vision
