/// A straight line as the Hough transform sees it, with the pixels and segments that lie on it.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <vector>

namespace vision {

struct HoughPixel
{
    int32_t m_x = 0;
    int32_t m_y = 0;

    bool operator==(const HoughPixel&) const = default;
};

struct HoughSegment
{
    int32_t m_x1 = 0;
    int32_t m_y1 = 0;
    int32_t m_x2 = 0;
    int32_t m_y2 = 0;

    /// Segments have no order: all rank alike.
    int32_t CompareTo(const HoughSegment&) const { return 0; }
    bool operator==(const HoughSegment&) const = default;
};

/// The line x cos(theta) + y sin(theta) = rho, with theta in degrees: upright near 0 and 180, level near 90.
struct HoughBucket
{
    HoughBucket() = default;
    HoughBucket(double rho, double theta);

    void Vote(int32_t /*x*/, int32_t /*y*/) { ++m_votes; }
    /// A vote that keeps its pixel, and moves the line to where that pixel puts it. `m_bHorizontal` follows theta.
    void SetInfo(int32_t x, int32_t y, double rho, double theta);
    /// The number of kept pixels, which is not `m_votes`.
    int32_t get_VoteCount() const { return static_cast<int32_t>(m_arrPixels.size()); }

    /// Where the line meets the border of a picture; (0, 0) for both when it misses the picture.
    std::array<HoughPixel, 2> ToXY(int32_t width, int32_t height) const;

    /// The position of a kept pixel along the line.
    int32_t GetXorY(size_t ptr) const;
    /// Leaves the pixels as they are; the next two put them in order.
    void Sort() {}
    void SortPixelsByX();
    /// Also marks the line as upright.
    void SortPixelsByY();
    /// Cuts the pixels, in the order they have, at every jump of `MinGap`, and keeps the runs of `MinLength` steps.
    std::vector<HoughSegment> GetSegments(double MinGap, double MinLength) const;

    std::vector<HoughPixel> m_arrPixels;
    bool m_bHorizontal = false;
    double m_rho = 0;
    double m_theta = 0;
    int32_t m_votes = 0;
};

} // namespace vision
