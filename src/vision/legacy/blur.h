/// What every blur does: replacing each pixel by a weighted mean of its neighbours.
#pragma once

#include "vision/legacy/working_picture.h"

#include <algorithm>
#include <cstdint>

namespace vision {

/// The sums take 64 bits: a large Gaussian kernel overflows 32.
class WeightedMean
{
public:
    void Add(RGB color, int64_t weight)
    {
        m_red += color.Red * weight;
        m_green += color.Green * weight;
        m_blue += color.Blue * weight;
        m_weight += weight;
    }

    /// Black when the weights add up to nothing.
    RGB Mean() const { return m_weight == 0 ? RGB{} : RGB{MeanOf(m_red), MeanOf(m_green), MeanOf(m_blue)}; }

private:
    uint8_t MeanOf(int64_t sum) const
    {
        return static_cast<uint8_t>(std::clamp<int64_t>(sum / m_weight, 0, UINT8_MAX));
    }

    int64_t m_red = 0;
    int64_t m_green = 0;
    int64_t m_blue = 0;
    int64_t m_weight = 0;
};

/// Replaces each pixel by the mean of a square of `size` pixels whose top left corner lies `lead` pixels up and to the
/// left, as far as it is inside the picture. `weightOf(column, row)` weighs the square's pixels.
template <typename Weights>
void Blur(WorkingPicture& picture, int32_t size, int32_t lead, Weights weightOf)
{
    const WorkingPicture source = picture;
    const auto meanFrom = [&](int32_t left, int32_t top) {
        WeightedMean mean;
        for (int32_t row = std::max(0, -top); row < std::min(size, source.m_height - top); ++row)
            for (int32_t column = std::max(0, -left); column < std::min(size, source.m_width - left); ++column)
                mean.Add(source.ColorAt(left + column, top + row), weightOf(column, row));
        return mean.Mean();
    };
    for (int32_t y = 0; y < picture.m_height; ++y)
        for (int32_t x = 0; x < picture.m_width; ++x)
            picture.SetColor(x, y, meanFrom(x - lead, y - lead));
}

} // namespace vision
