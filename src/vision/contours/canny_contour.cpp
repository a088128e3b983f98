/*
 * Builds a run of pixels point by point, with its bounding box kept up to date, and answers
 * questions about its length, shape and position. The border and squareness tests use the bounding
 * box, while the two side lengths come from the fitted rectangle and are 0 until that is set.
 */
#include "vision/contours/canny_contour.h"

#include <algorithm>
#include <cmath>

namespace vision {

CannyContour::CannyContour(std::span<const ContItem> points)
{
    // `m_prevItem` is an index into the list a point came from and would mean nothing in this one,
    // so the points are added without their links.
    for (const ContItem& point : points)
        Add(point.Unlinked());
}

void CannyContour::Add(ContItem item)
{
    m_points.push_back(item);
    m_bboxXMin = std::min(m_bboxXMin, item.m_x);
    m_bboxXMax = std::max(m_bboxXMax, item.m_x);
    m_bboxYMin = std::min(m_bboxYMin, item.m_y);
    m_bboxYMax = std::max(m_bboxYMax, item.m_y);
}

void CannyContour::AddTerminal(const ContItem& terminal)
{
    // Searches backwards and stops at the first point that is no more steps along than the
    // terminal. A successor counts only if it touches: after an end at (5, 5), a point at (6, 6)
    // cancels it, but one at (8, 5) does not.
    for (auto point = m_points.rbegin(); point != m_points.rend() && point->m_count > terminal.m_count; ++point)
    {
        const bool follows = point->m_prevItem != ContItem::kNoItem && get_Item(point->m_prevItem) == terminal;
        if (follows && std::max(std::abs(point->m_x - terminal.m_x), std::abs(point->m_y - terminal.m_y)) == 1)
            return;
    }
    m_terminals.push_back(terminal);
}

double CannyContour::GetLength(bool bClosed) const
{
    double length = 0;
    for (size_t i = 1; i < m_points.size(); ++i)
        length += Distance(m_points[i - 1], m_points[i]);
    // The points (0, 0), (3, 0) and (3, 4) have an open length of 7 and a closed one of 12.
    if (bClosed)
        length += Distance(get_Item(get_Count() - 1), get_Item(0));
    return length;
}

bool CannyContour::IsAdjacentToBorder(int width, int height, int margin) const
{
    // The far limits mirror the near ones: for a width of 100 and a margin of 2, columns up to 2
    // and from 97 on count as border.
    return m_bboxXMin <= margin || m_bboxYMin <= margin || m_bboxXMax >= width - margin - 1 ||
           m_bboxYMax >= height - margin - 1;
}

bool CannyContour::IsSquareBbox() const
{
    constexpr double kLeastSideRatio = 0.9;
    const auto [shorter, longer] = std::minmax({m_bboxXMax - m_bboxXMin, m_bboxYMax - m_bboxYMin});
    // The limit itself fails: 18 by 20 is not square, 19 by 20 is. A single pixel has no extent
    // and is refused before the division.
    return longer != 0 && static_cast<double>(shorter) / longer > kLeastSideRatio;
}

double CannyContour::LongerSide() const
{
    return std::max(m_minRectWidth, m_minRectHeight);
}

double CannyContour::ShorterSide() const
{
    return std::min(m_minRectWidth, m_minRectHeight);
}

double Distance(const ContItem& a, const ContItem& b)
{
    const double dx = a.m_x - b.m_x;
    const double dy = a.m_y - b.m_y;
    return std::sqrt(dx * dx + dy * dy);
}

} // namespace vision
