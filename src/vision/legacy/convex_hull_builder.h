/// The convex hull of a contour's points, by gift wrapping.
#pragma once

#include "vision/contours/canny_contour.h"

#include <array>
#include <cstdint>
#include <span>
#include <vector>

namespace vision {

/// No points at all throw `std::out_of_range`, and so does the hull of a single point.
struct ConvexHullBuilder
{
    struct ContRectangle
    {
        int32_t Left;
        int32_t Bottom;
        int32_t Right;
        int32_t Top;
    };

    /// Starts at the leftmost of the topmost points and runs clockwise on the screen.
    static std::vector<ContItem> MakeConvexHull(std::span<const ContItem> points);
    static CannyContour MakeConvexHull(const CannyContour& contour);

    /// Grows from 0 to 360 with the angle of the direction, without being that angle. Equal points give 3600.
    static float AngleValue(int32_t x1, int32_t y1, int32_t x2, int32_t y2);

    /// The points that reach farthest to the upper left, upper right, lower left and lower right.
    static void GetMinMaxCorners(std::span<const ContItem> points, ContItem& ul, ContItem& ur, ContItem& ll,
                                 ContItem& lr);
    /// The largest upright rectangle between those four.
    static ContRectangle GetMinMaxBox(std::span<const ContItem> points);
    /// Drops the points inside that rectangle, which cannot be on the hull.
    static std::vector<ContItem> HullCull(std::span<const ContItem> points);

    // What those three last found on this thread, for inspection.
    static inline thread_local std::array<ContItem, 4> g_MinMaxCorners; ///< Clockwise from the upper left.
    static inline thread_local ContRectangle g_MinMaxBox;
    static inline thread_local std::vector<ContItem> g_NonCulledPoints;
};

} // namespace vision
