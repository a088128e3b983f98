/// A pixel on a contour.
#pragma once

namespace vision {

struct ContItem
{
    static constexpr int kNoItem = -1;

    int m_x = 0;
    int m_y = 0;

    /// In a trace: the number of steps from its start, and the place among its points of the one before.
    int m_count = 0;
    int m_prevItem = kNoItem;

    int get_X() const { return m_x; }
    int get_Y() const { return m_y; }

    /// The same pixel, as no part of a trace.
    ContItem Unlinked() const { return {m_x, m_y}; }

    friend bool operator==(const ContItem& a, const ContItem& b) { return a.m_x == b.m_x && a.m_y == b.m_y; }
};

} // namespace vision
