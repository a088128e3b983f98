#include "vision/contours/gradient_field.h"

#include <cmath>

namespace vision {
namespace {

/// The kernel's usual size. Told at compile time, it lets the compiler unroll the sums and vectorise along the rows.
constexpr size_t kUsualTaps = 5;

// These two filter a stretch of one row; `step` is 1 to filter along it, or the picture's width to filter across it.

template <size_t kTaps>
void Smooth(float* __restrict out, const uint8_t* in, size_t length, ptrdiff_t step,
            std::span<const float, kTaps> kernel)
{
    for (size_t x = 0; x < length; ++x, ++in)
    {
        float sum = static_cast<float>(*in) * kernel[0];
        for (ptrdiff_t tap = 1; tap < std::ssize(kernel); ++tap)
            sum += static_cast<float>(in[-tap * step] + in[tap * step]) * kernel[tap];
        out[x] = sum;
    }
}

template <size_t kTaps>
void Differentiate(float* __restrict out, const float* in, size_t length, ptrdiff_t step,
                   std::span<const float, kTaps> diffKernel)
{
    for (size_t x = 0; x < length; ++x, ++in)
    {
        float sum = (in[-step] - in[step]) * diffKernel[1];
        for (ptrdiff_t tap = 2; tap < std::ssize(diffKernel); ++tap)
            sum += (in[-tap * step] - in[tap * step]) * diffKernel[tap];
        out[x] = sum;
    }
}

} // namespace

void GradientField::Compute(std::span<const uint8_t> grey, int width, int height, const GaussianKernel& kernel)
{
    Prepare(width, height, kernel.kernel.size());
    if (m_taps == kUsualTaps)
        Convolve<kUsualTaps>(grey, kernel);
    else
        Convolve<std::dynamic_extent>(grey, kernel);
}

template <size_t kTaps>
void GradientField::Convolve(std::span<const uint8_t> grey, const GaussianKernel& kernel)
{
    const std::span<const float, kTaps> smoothing(kernel.kernel);
    const std::span<const float, kTaps> derivative(kernel.diffKernel);
    const size_t reach = m_taps - 1;
    const size_t length = m_width - 2 * reach;
    for (size_t y = reach; y < m_height - reach; ++y)
    {
        const size_t start = y * m_width + reach;
        Smooth(&xConv[start], &grey[start], length, 1, smoothing);
        Smooth(&yConv[reach], &grey[start], length, m_width, smoothing);
        Differentiate(&xGradient[start], &yConv[reach], length, 1, derivative);
    }
    for (size_t y = reach; y < m_height - reach; ++y)
    {
        const size_t start = y * m_width + reach + 1;
        Differentiate(&yGradient[start], &xConv[start], length - 2, m_width, derivative);
    }
}

float GradientField::RidgeMagnitude(size_t i) const
{
    const float xg = xGradient[i];
    const float yg = yGradient[i];
    const bool steep = std::abs(xg) < std::abs(yg);
    const bool rising = xg * yg <= 0;

    // On each side the slope's line passes between a straight and a diagonal neighbour. Their magnitudes are
    // interpolated, with everything multiplied by the greater component to save a division.
    const auto width = static_cast<ptrdiff_t>(m_width);
    const ptrdiff_t vertical = rising ? -width : width;
    const ptrdiff_t straight = steep ? vertical : 1;
    const ptrdiff_t diagonal = vertical + 1;
    const float greater = std::abs(steep ? yg : xg);
    const float lesser = std::abs(steep ? xg : yg);
    const auto magnitudeAt = [&](ptrdiff_t offset) { return std::sqrt(SquaredMagnitude(i + offset)); };
    const auto beside = [&](ptrdiff_t side) {
        return lesser * magnitudeAt(side * diagonal) + (greater - lesser) * magnitudeAt(side * straight);
    };

    const float magnitude = magnitudeAt(0);
    const float own = greater * magnitude;
    return own >= beside(1) && own > beside(-1) ? magnitude : 0;
}

void GradientField::Prepare(size_t width, size_t height, size_t taps)
{
    if (width == m_width && height == m_height && taps == m_taps)
        return;
    m_width = width;
    m_height = height;
    m_taps = taps;
    for (std::vector<float>* plane : {&xConv, &xGradient, &yGradient})
        plane->assign(width * height, 0);
    yConv.assign(width, 0);
}

} // namespace vision
