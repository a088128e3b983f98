#include "vision/contours/gradient_field.h"

#include <algorithm>
#include <cmath>

namespace vision {
namespace {

// These two filter a stretch of one row; `step` is 1 to filter along it, or the picture's width to filter across it.
// They take one tap at a time over the whole stretch, which the compiler vectorises without reordering any sum.

void Smooth(std::span<float> out, const float* in, size_t step, std::span<const float> kernel)
{
    const float centerWeight = kernel[0];
    for (size_t x = 0; x < out.size(); ++x)
        out[x] = in[x] * centerWeight;
    for (size_t tap = 1; tap < kernel.size(); ++tap)
    {
        const float* before = in - tap * step;
        const float* after = in + tap * step;
        const float weight = kernel[tap];
        for (size_t x = 0; x < out.size(); ++x)
            out[x] += (before[x] + after[x]) * weight;
    }
}

void Differentiate(std::span<float> out, const float* in, size_t step, std::span<const float> diffKernel)
{
    std::ranges::fill(out, 0.0F);
    for (size_t tap = 1; tap < diffKernel.size(); ++tap)
    {
        const float* before = in - tap * step;
        const float* after = in + tap * step;
        const float weight = diffKernel[tap];
        for (size_t x = 0; x < out.size(); ++x)
            out[x] += (before[x] - after[x]) * weight;
    }
}

} // namespace

void GradientField::Compute(std::span<const uint8_t> grey, int width, int height, const GaussianKernel& kernel)
{
    Prepare(width, height, kernel.kernel.size());
    std::ranges::copy(grey, m_grey.begin());

    const size_t reach = m_taps - 1;
    const size_t length = m_width - 2 * reach;
    for (size_t y = reach; y < m_height - reach; ++y)
    {
        const size_t start = y * m_width + reach;
        Smooth({&m_xConv[start], length}, &m_grey[start], 1, kernel.kernel);
        Smooth({&m_yConv[reach], length}, &m_grey[start], m_width, kernel.kernel);
        Differentiate({&m_xGradient[start], length}, &m_yConv[reach], 1, kernel.diffKernel);
    }
    for (size_t y = reach; y < m_height - reach; ++y)
    {
        const size_t start = y * m_width + reach + 1;
        Differentiate({&m_yGradient[start], length - 2}, &m_xConv[start], m_width, kernel.diffKernel);
    }
}

float GradientField::RidgeMagnitude(size_t i) const
{
    const float xg = m_xGradient[i];
    const float yg = m_yGradient[i];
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
    for (std::vector<float>* plane : {&m_grey, &m_xConv, &m_xGradient, &m_yGradient})
        plane->assign(width * height, 0);
    m_yConv.assign(width, 0);
}

} // namespace vision
