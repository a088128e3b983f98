/*
 * Turns a picture about its centre by two routes that share `RotateXY`. `RotateImage` walks over
 * the result and fetches each pixel from the source, while `RotateImage2` walks over the source
 * and sends each pixel out, hence the opposite sign of its angle. Both build the result apart and
 * copy it over `pixels` at the end, since the input is still being read until then.
 */
#include "vision/legacy/image_rotator.h"

#include "vision/legacy/hough_angles.h"
#include "vision/legacy/truncate.h"
#include "vision/legacy/working_picture.h"

#include <algorithm>
#include <cmath>
#include <vector>

namespace vision {
namespace {

constexpr size_t kChannels = WorkingPicture::kChannels;

int32_t Round(double value)
{
    return TruncateTo<int32_t>(std::nearbyint(value));
}

} // namespace

void ImageRotator::RotateImage(std::span<uint8_t> pixels, int32_t width, int32_t height, double angle)
{
    const WorkingPicture source({pixels.begin(), pixels.end()}, width, height);
    const double sin = std::sin(Radians(angle));
    const double cos = std::cos(Radians(angle));

    WorkingPicture turned(std::vector<uint8_t>(pixels.size()), width, height);
    for (int32_t y = 0; y < height; ++y)
        for (int32_t x = 0; x < width; ++x)
        {
            int32_t fromX = 0;
            int32_t fromY = 0;
            // At 90 degrees about (2, 2), the result's (3, 2) is fetched from (2, 3): what lay
            // below the centre ends up to its right.
            RotateXY(x, y, sin, cos, width / 2, height / 2, fromX, fromY);
            if (source.Contains(fromX, fromY))
                turned.SetColor(x, y, source.ColorAt(fromX, fromY));
        }
    std::ranges::copy(turned.m_rgbpixels, pixels.begin());
}

void ImageRotator::RotateImage2(std::span<uint8_t> pixels, int32_t width, int32_t height, double angle)
{
    const double sin = std::sin(Radians(-angle));
    const double cos = std::cos(Radians(-angle));

    std::vector<uint8_t> turned(pixels.size(), WorkingPicture::kBlack);
    const auto copyPixel = [&](size_t from, size_t to) {
        // The second copy below aims one pixel further, which for the last pixel would be past the
        // end.
        if (std::max(from, to) < pixels.size() / kChannels)
            std::copy_n(&pixels[from * kChannels], kChannels, &turned[to * kChannels]);
    };
    const auto indexOf = [&](int32_t x, int32_t y) { return static_cast<size_t>(y) * width + x; };

    for (int32_t y = 0; y < height; ++y)
        for (int32_t x = 0; x < width; ++x)
        {
            int32_t toX = 0;
            int32_t toY = 0;
            RotateXY(x, y, sin, cos, width / 2, height / 2, toX, toY);
            // This must precede `indexOf`, where a column outside the picture would give the index
            // of a pixel in another row.
            if (toX < 0 || toX >= width || toY < 0 || toY >= height)
                continue;
            copyPixel(indexOf(x, y), indexOf(toX, toY));
            // The last write to a place stands. At angle 0 each pixel's extra copy is replaced
            // when the next pixel is written, so the picture stays as it was.
            copyPixel(indexOf(x, y), indexOf(toX, toY) + 1);
        }
    std::ranges::copy(turned, pixels.begin());
}

void ImageRotator::RotateXY(int32_t sourceX, int32_t sourceY, double sin, double cos, int32_t offsetX, int32_t offsetY,
                            int32_t& ResX, int32_t& ResY)
{
    // The results may lie outside the picture, and checking them is left to the caller.
    const double dx = sourceX - offsetX;
    const double dy = sourceY - offsetY;
    ResX = Round(dx * cos - dy * sin) + offsetX;
    ResY = Round(dx * sin + dy * cos) + offsetY;
}

} // namespace vision
