/// Turning a picture of three bytes a pixel about its centre.
#pragma once

#include <cstdint>
#include <span>

namespace vision {

/// A positive `angle`, in degrees, turns counterclockwise. What leaves the picture is lost, what enters it is black.
struct ImageRotator
{
    /// Looks up where each pixel of the result comes from.
    static void RotateImage(std::span<uint8_t> pixels, int32_t width, int32_t height, double angle);
    /// Sends each pixel to where it goes, and to the right of that to close the gaps that rounding leaves.
    static void RotateImage2(std::span<uint8_t> pixels, int32_t width, int32_t height, double angle);

    static void RotateXY(int32_t sourceX, int32_t sourceY, double sin, double cos, int32_t offsetX, int32_t offsetY,
                         int32_t& ResX, int32_t& ResY);
};

} // namespace vision
