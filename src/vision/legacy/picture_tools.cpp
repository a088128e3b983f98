/*
 * Blurs a picture with equal weights, and judges from the white pixels of the black-and-white
 * picture whether they form a slanted line. The judgement collects the white pixels, demands a
 * least share of them and then measures how closely x and y go together. It reads m_binarypixels,
 * so thresholding has to come first.
 */
#include "vision/legacy/picture_tools.h"

#include "vision/legacy/blur.h"
#include "vision/legacy/regions.h"

#include <cmath>
#include <stdexcept>
#include <vector>

namespace vision {
namespace {

constexpr double kLeastWhiteShare = 0.05;
constexpr double kDiagonalCorrelation = 0.5;

std::vector<_Point> WhitePixels(const WorkingPicture& picture)
{
    std::vector<_Point> pixels;
    for (int32_t y = 0; y < picture.m_height; ++y)
        for (int32_t x = 0; x < picture.m_width; ++x)
            if (picture.IsWhite(x, y))
                pixels.push_back({x, y});
    return pixels;
}

/// Pearson's coefficient; 0 for pixels that all share a row or a column.
double Correlation(const std::vector<_Point>& pixels)
{
    double sumX = 0;
    double sumY = 0;
    for (const auto [x, y] : pixels)
    {
        sumX += x;
        sumY += y;
    }

    double xy = 0;
    double xx = 0;
    double yy = 0;
    // The deviations need the means, hence a second pass over the pixels.
    for (const auto [x, y] : pixels)
    {
        const double dx = x - sumX / pixels.size();
        const double dy = y - sumY / pixels.size();
        xy += dx * dy;
        xx += dx * dx;
        yy += dy * dy;
    }
    // The pixels (0,0), (1,1) and (2,2) give 2 / sqrt(2 * 2) = 1. An empty list also ends at 0.
    return xx * yy > 0 ? xy / std::sqrt(xx * yy) : 0;
}

} // namespace

void BoxBlur(WorkingPicture& picture, int32_t size)
{
    if (size < 1)
        throw std::invalid_argument("The blur size must be at least 1.");
    Blur(picture, size, 0, [](int32_t, int32_t) { return 1; });
}

bool WhiteFollowsDiagonal(const WorkingPicture& picture)
{
    const std::vector<_Point> pixels = WhitePixels(picture);
    // A picture of 100 by 100 needs 500 white pixels. The absolute value accepts lines that rise
    // as well as lines that fall.
    return pixels.size() >= kLeastWhiteShare * picture.m_width * picture.m_height &&
           std::abs(Correlation(pixels)) > kDiagonalCorrelation;
}

} // namespace vision
