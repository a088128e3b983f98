/// The slope of a smoothed grey picture at each of its pixels.
#pragma once

#include <cstddef>
#include <cstdint>
#include <span>
#include <vector>

namespace vision {

/// One half of a sampled Gaussian and of its derivative, from the centre tap outwards.
struct GaussianKernel
{
    std::vector<float> kernel;
    std::vector<float> diffKernel;
};

class GradientField
{
public:
    /// The picture must be more than twice as wide and as high as the kernel has taps.
    void Compute(std::span<const uint8_t> grey, int width, int height, const GaussianKernel& kernel);

    /// Pixels are counted row by row.
    float SquaredMagnitude(size_t i) const { return xGradient[i] * xGradient[i] + yGradient[i] * yGradient[i]; }

    /// The magnitude if it is greater than on both sides of the pixel along the slope, else 0.
    /// The pixel must have eight neighbours.
    float RidgeMagnitude(size_t i) const;

private:
    void Prepare(size_t width, size_t height, size_t taps);

    template <size_t kTaps>
    void Convolve(std::span<const uint8_t> grey, const GaussianKernel& kernel);

    size_t m_width = 0;
    size_t m_height = 0;
    size_t m_taps = 0;

    // All are kept from picture to picture. Along the border, where the kernel does not fit, the sums stay 0.
    std::vector<float> xConv;
    std::vector<float> yConv; ///< One row only.
    std::vector<float> xGradient;
    std::vector<float> yGradient;
};

} // namespace vision
