/*
 * Builds a convex hull by first dropping points that lie well inside and then wrapping around the
 * rest from the topmost one. The culling runs through a chain: the four extreme corners give a
 * box, and the box decides which points go. Each link also leaves its result in a thread-local
 * variable, which the next call on that thread overwrites. The contour's convexity test rests on
 * the same hull.
 */
#include "vision/legacy/convex_hull_builder.h"

#include <algorithm>
#include <cmath>
#include <stdexcept>
#include <utility>

namespace vision {
namespace {

constexpr float kQuadrant = 90;
// Lies above the 0 to 360 of real directions, so a search for the least direction picks such a
// point only when nothing else is left.
constexpr float kNoDirection = 3600;

float Direction(const ContItem& from, const ContItem& to)
{
    return ConvexHullBuilder::AngleValue(from.m_x, from.m_y, to.m_x, to.m_y);
}

ContItem Take(std::vector<ContItem>& points, std::vector<ContItem>::iterator point)
{
    // Copied first, since erasing invalidates the iterator and the element it refers to.
    const ContItem taken = *point;
    points.erase(point);
    return taken;
}

} // namespace

std::vector<ContItem> ConvexHullBuilder::MakeConvexHull(std::span<const ContItem> points)
{
    std::vector<ContItem> rest = HullCull(points);
    if (rest.size() < 2)
        throw std::out_of_range("A hull needs at least two points.");

    const auto readingOrder = [](const ContItem& p) { return std::pair{p.m_y, p.m_x}; };
    std::vector<ContItem> hull{Take(rest, std::ranges::min_element(rest, {}, readingOrder))};
    for (float heading = 0; !rest.empty();)
    {
        // The wrapping only ever turns one way, so what lies behind its heading is out of reach.
        const auto headingTo = [&](const ContItem& point) {
            const float direction = Direction(hull.back(), point);
            return direction >= heading ? direction : kNoDirection;
        };
        const auto next = std::ranges::min_element(rest, {}, headingTo);
        // The hull closes once the start is reached no later than the best remaining point. In the
        // first round the last hull point is the start itself, whose direction is 3600, so the
        // loop ends there only if all remaining points coincide with it. It also ends when every
        // remaining point lies behind the heading.
        if (headingTo(hull.front()) <= headingTo(*next))
            break;
        heading = headingTo(*next);
        hull.push_back(Take(rest, next));
    }
    return hull;
}

CannyContour ConvexHullBuilder::MakeConvexHull(const CannyContour& contour)
{
    std::vector<ContItem> points(contour.m_points.size());
    std::ranges::transform(contour.m_points, points.begin(), &ContItem::Unlinked);
    return CannyContour(MakeConvexHull(points));
}

float ConvexHullBuilder::AngleValue(int32_t x1, int32_t y1, int32_t x2, int32_t y2)
{
    // Converted before subtracting, so that coordinates far apart cannot overflow an integer.
    const float dx = static_cast<float>(x2) - static_cast<float>(x1);
    const float dy = static_cast<float>(y2) - static_cast<float>(y1);
    if (dx == 0 && dy == 0)
        return kNoDirection;

    // The share of dy in the total step stands in for an arctangent. A step of (1, 1) has a rise
    // of 0.5 and gives 45; (-1, 0) gives 2 quadrants, or 180; (0, -1) has a rise of -1 and gives 4
    // - 1 = 3 quadrants, or 270.
    const float rise = dy / (std::abs(dx) + std::abs(dy));
    const float quadrants = dx < 0 ? 2 - rise : dy < 0 ? 4 + rise : rise;
    return quadrants * kQuadrant;
}

void ConvexHullBuilder::GetMinMaxCorners(std::span<const ContItem> points, ContItem& ul, ContItem& ur, ContItem& ll,
                                         ContItem& lr)
{
    if (points.empty())
        throw std::out_of_range("There are no points to find the corners of.");

    // The 64-bit factors widen the products, so the sum of two large coordinates does not
    // overflow. Among equally far points the first one wins.
    const auto farthest = [&](int64_t towardsX, int64_t towardsY) {
        return *std::ranges::max_element(points, {},
                                         [&](const ContItem& p) { return p.m_x * towardsX + p.m_y * towardsY; });
    };
    ul = farthest(-1, -1);
    ur = farthest(1, -1);
    ll = farthest(-1, 1);
    lr = farthest(1, 1);
    g_MinMaxCorners = {ul, ur, lr, ll};
}

ConvexHullBuilder::ContRectangle ConvexHullBuilder::GetMinMaxBox(std::span<const ContItem> points)
{
    ContItem ul, ur, ll, lr;
    GetMinMaxCorners(points, ul, ur, ll, lr);
    // Takes the inner one of each pair of sides; as y runs downwards, the inner top is the greater
    // y. Corners (0, 1), (9, 0), (1, 8) and (10, 10) give left 1, top 1, right 9 and bottom 8.
    g_MinMaxBox = {.Left = std::max(ul.m_x, ll.m_x),
                   .Bottom = std::min(ll.m_y, lr.m_y),
                   .Right = std::min(ur.m_x, lr.m_x),
                   .Top = std::max(ul.m_y, ur.m_y)};
    return g_MinMaxBox;
}

std::vector<ContItem> ConvexHullBuilder::HullCull(std::span<const ContItem> points)
{
    const ContRectangle box = GetMinMaxBox(points);
    std::vector<ContItem> kept(points.begin(), points.end());
    std::erase_if(kept, [&](const ContItem& p) {
        // Strict comparisons keep the points on the box's border. A box whose sides have crossed
        // drops nothing.
        return p.m_x > box.Left && p.m_x < box.Right && p.m_y > box.Top && p.m_y < box.Bottom;
    });
    g_NonCulledPoints = kept;
    return kept;
}

bool CannyContour::IsConvex(double fConvexityParam)
{
    // The hull stays in the contour after the test. Dents make a contour longer than its hull:
    // lengths of 40 for the hull and 50 for the contour give 0.8. A contour without points throws
    // from the builder.
    m_convexHull = std::make_shared<const CannyContour>(ConvexHullBuilder::MakeConvexHull(*this));
    return m_convexHull->GetLength(true) / GetLength(true) > fConvexityParam;
}

} // namespace vision
