/*
 * Keeps a colour picture and a black-and-white one of the same size, and guards access to both by
 * coordinates. IndexOf is the common gate: colours, binary pixels and cropping go through it, and
 * it throws outside the picture. The sizes are checked against the bytes at hand on construction.
 */
#include "vision/legacy/working_picture.h"

#include <stdexcept>
#include <utility>

namespace vision {
namespace {

constexpr size_t kPhotoChannels = 4;
constexpr uint8_t kWhiteAbove = 250;

size_t PixelCount(int32_t width, int32_t height, size_t pixelsAtHand)
{
    // The product is taken in 64 bits, as two large sides would overflow 32. Surplus pixels are
    // accepted.
    if (width < 0 || height < 0 || int64_t{width} * height > static_cast<int64_t>(pixelsAtHand))
        throw std::out_of_range("The photo is smaller than the size it is read at.");
    return static_cast<size_t>(width) * height;
}

void CullSpan(int32_t& start, int32_t& length, int32_t limit)
{
    // A start of -3 with length 10 becomes 0 with length 7.
    if (start < 0)
    {
        length += start;
        start = 0;
    }
    // For limit 100, start 95 and length 10 leave length 4, so pixels 95 to 98. A start past the
    // limit gives a negative length, which IsEmpty reports as empty.
    if (start + length >= limit)
        length = limit - start - 1;
}

} // namespace

void HoughRect::Cull(int32_t width, int32_t height)
{
    CullSpan(m_x, m_width, width);
    CullSpan(m_y, m_height, height);
}

// PixelCount throws before `first` is asked for more bytes than there are; bytes beyond the size
// are dropped.
WorkingPicture::WorkingPicture(int32_t Width, int32_t Height, std::span<const uint8_t> Pixels)
    : WorkingPicture(
          BgraToRgb(Pixels.first(kPhotoChannels * PixelCount(Width, Height, Pixels.size() / kPhotoChannels))), Width,
          Height)
{}

// The base is built first, so the size is checked on m_rgbpixels, after `Pixels` has been moved
// from. The black-and-white picture starts all black.
WorkingPicture::WorkingPicture(std::vector<uint8_t> Pixels, int32_t Width, int32_t Height)
    : RgbPhoto{Width, Height, std::move(Pixels)},
      m_binarypixels(PixelCount(Width, Height, m_rgbpixels.size() / kChannels))
{}

size_t WorkingPicture::IndexOf(int32_t x, int32_t y) const
{
    if (!Contains(x, y))
        throw std::out_of_range("The pixel lies outside the picture.");
    return static_cast<size_t>(y) * m_width + x;
}

RGB WorkingPicture::ColorAt(int32_t x, int32_t y) const
{
    const size_t red = IndexOf(x, y) * kChannels;
    return {m_rgbpixels.at(red), m_rgbpixels.at(red + 1), m_rgbpixels.at(red + 2)};
}

void WorkingPicture::SetColor(int32_t x, int32_t y, RGB color)
{
    const size_t red = IndexOf(x, y) * kChannels;
    m_rgbpixels.at(red) = color.Red;
    m_rgbpixels.at(red + 1) = color.Green;
    m_rgbpixels.at(red + 2) = color.Blue;
}

uint8_t WorkingPicture::GetRgbPixel(int32_t i, int32_t j) const
{
    if (!Contains(i, j))
        return 0;
    const RGB color = ColorAt(i, j);
    // The weights add up to 1025, and the shift divides by 1024: full white gives 261375 >> 10 =
    // 255, which still fits a byte.
    return static_cast<uint8_t>((307 * color.Red + 601 * color.Green + 117 * color.Blue) >> 10);
}

bool WorkingPicture::IsWhite(int32_t x, int32_t y) const
{
    // Values from 251 on are white; greys up to 250 are not.
    return m_binarypixels.at(IndexOf(x, y)) > kWhiteAbove;
}

WorkingPicture WorkingPicture::Crop(const HoughRect& box) const
{
    // Once the corner is known to lie inside, the subtractions cannot overflow, as adding position
    // and size could. Unlike a culled box, this one may reach the last column and row.
    if (box.IsEmpty() || !Contains(box.m_x, box.m_y) || box.m_width > m_width - box.m_x ||
        box.m_height > m_height - box.m_y)
        throw std::out_of_range("The picture is too small for the box to be cut from it.");

    WorkingPicture part(std::vector<uint8_t>(kChannels * box.m_width * box.m_height), box.m_width, box.m_height);
    for (int32_t y = 0; y < box.m_height; ++y)
        for (int32_t x = 0; x < box.m_width; ++x)
        {
            part.SetColor(x, y, ColorAt(box.m_x + x, box.m_y + y));
            part.SetPixel(x, y, m_binarypixels.at(IndexOf(box.m_x + x, box.m_y + y)));
        }
    return part;
}

} // namespace vision
