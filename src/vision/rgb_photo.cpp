/*
 * Recognises a photo's dimensions from its byte count alone, then copies the pixels into the red,
 * green, blue layout. The length is checked before any pixel is copied.
 */
#include "vision/rgb_photo.h"

#include <array>
#include <stdexcept>
#include <string>

namespace vision {
namespace {

struct PhotoSize
{
    int width;
    int height;

    size_t PixelCount() const { return static_cast<size_t>(width) * height; }
};

constexpr size_t kBgraBytes = 4;
constexpr size_t kRgbBytes = 3;
// Within one table each size must have its own pixel count, as the length is the only clue. Across
// the tables lengths do collide: 921600 bytes are 640 x 360 with four bytes per pixel and 640 x
// 480 with three, so the caller has to pick the right function.
constexpr std::array<PhotoSize, 4> kBgraSizes{{{640, 480}, {640, 360}, {480, 270}, {320, 240}}};
constexpr std::array<PhotoSize, 2> kRgbSizes{{{640, 480}, {320, 240}}};

PhotoSize SizeFromLength(size_t length, size_t bytesPerPixel, std::span<const PhotoSize> sizes)
{
    std::string names;
    for (const PhotoSize& size : sizes)
    {
        if (size.PixelCount() * bytesPerPixel == length)
            return size;
        names += (names.empty() ? "" : ", ") + std::to_string(size.width) + " x " + std::to_string(size.height);
    }
    throw std::invalid_argument("A photo of " + std::to_string(length) +
                                " bytes cannot be read. The sizes that work are " + names + ".");
}

} // namespace

std::vector<uint8_t> BgraToRgb(std::span<const uint8_t> pixels)
{
    // The division drops an incomplete last pixel: 10 bytes give 2 pixels, and the last 2 bytes
    // are not read.
    const size_t count = pixels.size() / kBgraBytes;
    std::vector<uint8_t> rgb(count * kRgbBytes);
    for (size_t i = 0; i < count; ++i)
    {
        rgb[kRgbBytes * i] = pixels[kBgraBytes * i + 2];
        rgb[kRgbBytes * i + 1] = pixels[kBgraBytes * i + 1];
        rgb[kRgbBytes * i + 2] = pixels[kBgraBytes * i];
    }
    return rgb;
}

RgbPhoto RgbPhoto::FromBgra(std::span<const uint8_t> pixels)
{
    const PhotoSize size = SizeFromLength(pixels.size(), kBgraBytes, kBgraSizes);
    return {size.width, size.height, BgraToRgb(pixels)};
}

RgbPhoto RgbPhoto::FromRgb(std::span<const uint8_t> pixels)
{
    const PhotoSize size = SizeFromLength(pixels.size(), kRgbBytes, kRgbSizes);
    return {size.width, size.height, {pixels.begin(), pixels.end()}};
}

} // namespace vision
