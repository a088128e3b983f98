/*
 * Turns a trace, whose pixels link backwards, into a closed polygon with a measured gap, size and
 * slant. ShapeCandidate runs the steps in a fixed order: the longest path becomes a list of
 * pixels, straight runs shrink to their ends, the gap is closed, and the rectangle comes last so
 * that an added photo corner counts in it. The steps after RebuildContour change that one contour
 * in place, and closing needs at least one point.
 */
#include "vision/contours/shaping.h"

#include "vision/geometry/minimal_bounding_box.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace vision {
namespace {

constexpr size_t kMaxGraphPoints = 50;

/// The pixels from one point of the trace to another that is its ancestor or descendant, both included.
std::vector<ContItem> PixelsBetween(const CannyContour& trace, const ContItem& from, const ContItem& to)
{
    // m_prevItem leads only backwards, so the walk starts at the end with the greater m_count and
    // is reversed if that end is `to`. Equal ends give one pixel.
    const bool outwards = from.m_count < to.m_count;
    const ContItem& ancestor = outwards ? from : to;
    std::vector<ContItem> pixels{outwards ? to : from};
    while (pixels.back() != ancestor)
        pixels.push_back(trace.get_Item(pixels.back().m_prevItem));
    if (outwards)
        std::ranges::reverse(pixels);
    return pixels;
}

auto Heading(const ContItem& from, const ContItem& to)
{
    return std::pair{from.m_x <=> to.m_x, from.m_y <=> to.m_y};
}

/// The angle of a side, turned round if it points to the left.
double FoldedAngle(Vector2d side)
{
    using std::numbers::pi;
    const double angle = std::atan2(side.Y, side.X);
    // 170 degrees becomes -10 and -170 becomes 10, so a nearly level side reads alike in both
    // directions.
    return std::abs(angle) > 3 * pi / 4 ? angle - std::copysign(pi, angle) : angle;
}

} // namespace

std::optional<CannyContour> ShapeCandidate(const CannyContour& trace, const PhotoLayout& layout)
{
    if (trace.m_graph.PointCount() > kMaxGraphPoints)
        return std::nullopt;
    CannyContour contour = RebuildContour(trace);
    // A path of one point has no pair to expand, and ComplimentContour reads the first and last
    // point.
    if (contour.m_points.empty())
        return std::nullopt;
    SimplifyContour(contour);
    ComplimentContour(contour, layout);
    ComputeMinimalRectangle(contour);
    return contour;
}

CannyContour RebuildContour(const CannyContour& trace)
{
    const CannyContourGraph& graph = trace.m_graph;
    const std::vector<size_t> path = graph.FindLongestPath().points;
    CannyContour contour;
    for (size_t i = 1; i < path.size(); ++i)
        for (const ContItem& pixel : PixelsBetween(trace, graph.get_Item(path[i - 1]), graph.get_Item(path[i])))
            contour.Add(pixel.Unlinked());
    return contour;
}

void SimplifyContour(CannyContour& contour)
{
    const std::vector<ContItem>& points = contour.m_points;
    std::vector<ContItem> corners;
    for (size_t i = 0; i < points.size(); ++i)
    {
        // Of (1,1), (2,1), (3,1), (3,2) only (2,1) goes. A pixel stored twice in a row keeps both
        // copies, since the heading between them matches neither neighbour's.
        if (i >= 2 && Heading(points[i - 2], points[i - 1]) == Heading(points[i - 1], points[i]))
            corners.pop_back();
        corners.push_back(points[i].Unlinked());
    }
    contour.m_points = std::move(corners);
}

void ComplimentContour(CannyContour& contour, const PhotoLayout& layout)
{
    const ContItem first = contour.get_Item(0);
    const ContItem end = contour.m_points.back();
    for (const int x : {layout.m_margin, layout.m_width - layout.m_margin - 1})
        for (const int y : {layout.m_margin, layout.m_height - layout.m_margin - 1})
        {
            // Read anew on each turn, as a corner may just have been added. With a margin of 5, a
            // trace from x = 5 to y = 5 gains (5,5).
            const ContItem last = contour.m_points.back();
            if ((first.m_x == x && last.m_y == y) || (last.m_x == x && first.m_y == y))
                contour.Add({x, y});
        }

    // The gap between the traced ends, not between the first point and a corner added above.
    contour.m_fCloseness = Distance(first, end) / contour.GetLength(false);
    if (contour.m_points.back() != first)
        contour.Add(first.Unlinked());
}

void ComputeMinimalRectangle(CannyContour& contour)
{
    std::vector<Vector2d> points;
    points.reserve(contour.get_Count());
    for (const ContItem& point : contour.m_points)
        points.push_back({static_cast<double>(point.m_x), static_cast<double>(point.m_y)});
    const Polygon2d corners = MinimalBoundingBox::Calculate(std::move(points));

    Quadrilateral& rect = contour.m_minRect;
    for (size_t i = 0; i < rect.size(); ++i)
        rect[i] = corners.Points.at(i);
    contour.m_minRectHeight = rect[0].Distance(rect[1]);
    contour.m_minRectWidth = rect[1].Distance(rect[2]);
    contour.m_fMinimalSquareArea = contour.m_minRectHeight * contour.m_minRectWidth;
    // A flat rectangle keeps the squareness it had, which also avoids 0 / 0.
    if (contour.ShorterSide() != 0)
        contour.m_fSquareness = contour.ShorterSide() / contour.LongerSide();

    // The sides are perpendicular, so one of them folds to within 45 degrees of level: sides at
    // 100 and -170 give 100 and 10, and 10 is kept.
    const double firstSide = FoldedAngle(rect[1] - rect[0]);
    const double secondSide = FoldedAngle(rect[2] - rect[1]);
    contour.m_fOrientation = std::abs(firstSide) < std::abs(secondSide) ? firstSide : secondSide;
}

} // namespace vision
