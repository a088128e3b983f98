/*
 * Converts a line between its forms: from rho and theta to two points on a picture's border, and
 * from collected pixels to segments. The pixels must be sorted along the line before they are cut
 * into segments, and `m_bHorizontal` decides which coordinate counts as along.
 */
#include "vision/legacy/hough_bucket.h"

#include "vision/legacy/hough_angles.h"
#include "vision/legacy/truncate.h"

#include <algorithm>
#include <cmath>

namespace vision {
namespace {

// In degrees. Thetas of -15, 15 and 165 are upright; everything farther off, even 45, is treated
// as horizontal.
constexpr double kUprightWithin = 20;
constexpr double kExactlyWithin = 0.0001;

bool IsUpright(double theta, double tolerance)
{
    return std::abs(theta) < tolerance || std::abs(theta - kHalfTurn) < tolerance;
}

HoughPixel PixelAt(double x, double y)
{
    return {TruncateTo<int32_t>(x), TruncateTo<int32_t>(y)};
}

} // namespace

HoughBucket::HoughBucket(double rho, double theta)
    : m_bHorizontal(!IsUpright(theta, kUprightWithin)), m_rho(rho), m_theta(theta)
{}

void HoughBucket::SetInfo(int32_t x, int32_t y, double rho, double theta)
{
    m_bHorizontal = !IsUpright(theta, kUprightWithin);
    m_rho = rho;
    m_theta = theta;
    m_arrPixels.push_back({x, y});
}

std::array<HoughPixel, 2> HoughBucket::ToXY(int32_t width, int32_t height) const
{
    // Upright and level lines are handled apart, because the general case divides by a sine,
    // cosine or tangent that comes close to zero for them.
    if (IsUpright(m_theta, kExactlyWithin))
        return {PixelAt(m_rho, 0), PixelAt(m_rho, height)};
    if (std::abs(m_theta - kRightAngle) < kExactlyWithin)
        return {PixelAt(0, m_rho), PixelAt(width, m_rho)};

    const double angle = Radians(m_theta);
    const double xAtTop = m_rho / std::cos(angle);
    const double yAtLeft = m_rho / std::sin(angle);
    // In the order top, left, right, bottom. For theta 45 and rho 100 in a picture of 200 by 200,
    // the line meets the top at x = 141 and the left side at y = 141; the other two crossings have
    // negative coordinates and are dropped.
    std::vector<HoughPixel> crossings{PixelAt(xAtTop, 0), PixelAt(0, yAtLeft),
                                      PixelAt(width, (xAtTop - width) / std::tan(angle)),
                                      PixelAt(std::tan(angle) * (yAtLeft - height), height)};
    std::erase_if(crossings, [&](HoughPixel p) { return p.m_x < 0 || p.m_x > width || p.m_y < 0 || p.m_y > height; });
    if (crossings.empty())
        return {};
    return {crossings.front(), crossings.back()};
}

int32_t HoughBucket::GetXorY(size_t ptr) const
{
    const HoughPixel& pixel = m_arrPixels.at(ptr);
    return m_bHorizontal ? pixel.m_x : pixel.m_y;
}

void HoughBucket::SortPixelsByX()
{
    // Leaves `m_bHorizontal` alone, so GetXorY reads the sorted coordinate only if the line is
    // already marked horizontal.
    std::ranges::stable_sort(m_arrPixels, {}, &HoughPixel::m_x);
}

void HoughBucket::SortPixelsByY()
{
    std::ranges::stable_sort(m_arrPixels, {}, &HoughPixel::m_y);
    m_bHorizontal = false;
}

std::vector<HoughSegment> HoughBucket::GetSegments(double MinGap, double MinLength) const
{
    std::vector<HoughSegment> segments;
    for (size_t first = 0, last = 0; last < m_arrPixels.size(); ++last)
    {
        // The end of the list is tested first, which keeps GetXorY from asking for a pixel past
        // it.
        const bool runEnds = last + 1 == m_arrPixels.size() || GetXorY(last + 1) - GetXorY(last) >= MinGap;
        if (!runEnds)
            continue;
        // Length is counted in pixels of the list, not in distance. With x at 1, 2, 3, 10, 11, a
        // gap of 5 and a length of 2, the run from 1 to 3 is kept and the one from 10 to 11, a
        // single step, is dropped.
        if (last - first >= MinLength)
            segments.push_back(
                {m_arrPixels[first].m_x, m_arrPixels[first].m_y, m_arrPixels[last].m_x, m_arrPixels[last].m_y});
        first = last + 1;
    }
    return segments;
}

} // namespace vision
