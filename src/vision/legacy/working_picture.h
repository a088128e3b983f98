/// The picture that the older readers work on, in colour and in black and white.
#pragma once

#include "vision/colors/filter.h"
#include "vision/rgb_photo.h"

#include <cstddef>
#include <cstdint>
#include <span>
#include <vector>

namespace vision {

/// A rectangle of whole pixels.
struct HoughRect
{
    int32_t m_x = 0;
    int32_t m_y = 0;
    int32_t m_width = 0;
    int32_t m_height = 0;

    /// Cuts the rectangle to a picture, short of its last column and row. What lies outside is left empty.
    void Cull(int32_t width, int32_t height);
    bool IsEmpty() const { return m_width <= 0 || m_height <= 0; }

    bool operator==(const HoughRect&) const = default;
};

/// Whatever reaches outside the picture throws `std::out_of_range`, unless it says otherwise.
struct WorkingPicture : RgbPhoto
{
    static constexpr size_t kChannels = 3;
    static constexpr uint8_t kBlack = 0;
    static constexpr uint8_t kWhite = 255;

    /// From a photo of blue, green, red and alpha bytes.
    WorkingPicture(int32_t Width, int32_t Height, std::span<const uint8_t> Pixels);
    /// From red, green and blue bytes.
    WorkingPicture(std::vector<uint8_t> Pixels, int32_t Width, int32_t Height);

    bool Contains(int32_t x, int32_t y) const { return x >= 0 && x < m_width && y >= 0 && y < m_height; }
    size_t IndexOf(int32_t x, int32_t y) const;

    RGB ColorAt(int32_t x, int32_t y) const;
    void SetColor(int32_t x, int32_t y, RGB color);
    /// The luminance of a pixel; 0 outside the picture.
    uint8_t GetRgbPixel(int32_t i, int32_t j) const;

    bool IsWhite(int32_t x, int32_t y) const;
    void SetPixel(int32_t i, int32_t j, uint8_t value) { m_binarypixels.at(IndexOf(i, j)) = value; }

    /// A part of both pictures. The box must not be empty.
    WorkingPicture Crop(const HoughRect& box) const;

    std::vector<uint8_t> m_binarypixels;
};

} // namespace vision
