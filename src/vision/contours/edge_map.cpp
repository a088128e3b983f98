/*
 * Takes the edge pixels off a byte map as contours, one connected piece at a time. Gaps are closed
 * before tracing, because tracing clears the pixels it visits. Each call of `NextContour` looks
 * for the next pixel still set and hands it to `FindContour`, whose rounds let `Spread` move
 * neighbours from the map into the contour. The calls share the pixels and `m_traced`, where the
 * next search resumes.
 */
#include "vision/contours/edge_map.h"

#include "vision/geometry/step.h"

#include <algorithm>
#include <array>
#include <cstring>
#include <stdexcept>

namespace vision {
namespace {

// The order of each list decides between equal choices, and so shapes the contours.
constexpr std::array kBridgeDirections{kStepRight, kStepDown, kStepLeft, kStepUp};
constexpr std::array m_full_neighbors{kStepUp, kStepLeft, kStepRight, kStepDown};
constexpr std::array<Step, 4> m_diag_neighbors{{{1, -1}, {1, 1}, {-1, 1}, {-1, -1}}};

} // namespace

EdgeMap::EdgeMap(std::vector<uint8_t> pixels, int width, int height)
    : m_pixels(std::move(pixels)), m_width(width), m_height(height)
{
    // The signs are tested first, since a negative size would become a huge unsigned one in the
    // product.
    if (width < 0 || height < 0 || m_pixels.size() != static_cast<size_t>(width) * height)
        throw std::invalid_argument("An edge map needs one byte for each pixel.");
}

bool EdgeMap::IsEdge(int x, int y) const
{
    // The range is checked before the index is built; otherwise x = -1 would read the last pixel
    // of the row above.
    return x >= 0 && x < m_width && y >= 0 && y < m_height &&
           m_pixels[static_cast<size_t>(y) * m_width + x] == kEdgePixel;
}

std::vector<ContItem> EdgeMap::BridgeGaps()
{
    std::vector<ContItem> bridgePoints;
    for (size_t i = FindEdge(0); i < m_pixels.size(); i = FindEdge(i + 1))
    {
        if (const auto bridge = FindBridge(PixelAt(i)))
        {
            At(bridge->m_x, bridge->m_y) = kEdgePixel;
            bridgePoints.push_back(*bridge);
        }
    }
    // A bridge can lie before the place that tracing has reached, so the search starts again from
    // the first pixel.
    m_traced = 0;
    return bridgePoints;
}

CannyContour EdgeMap::FindContour(int x, int y)
{
    CannyContour contour;
    contour.Add({x, y});
    contour.m_graph.AddPoint({x, y});
    At(x, y) = 0;

    // Each round spreads from the points that the round before has added, the last one first.
    for (size_t roundStart = 0; roundStart < contour.get_Count();)
    {
        const size_t roundEnd = contour.get_Count();
        for (size_t i = roundEnd; i > roundStart; --i)
            Spread(contour, i - 1);
        roundStart = roundEnd;
    }
    return contour;
}

std::optional<CannyContour> EdgeMap::NextContour()
{
    // `FindContour` clears pixels and sets none, so the scan need not go back before `m_traced`.
    m_traced = FindEdge(m_traced);
    if (m_traced == m_pixels.size())
        return std::nullopt;
    const ContItem start = PixelAt(m_traced);
    return FindContour(start.m_x, start.m_y);
}

size_t EdgeMap::FindEdge(size_t index) const
{
    if (index >= m_pixels.size())
        return m_pixels.size();
    const void* found = std::memchr(&m_pixels[index], kEdgePixel, m_pixels.size() - index);
    return found ? static_cast<const uint8_t*>(found) - m_pixels.data() : m_pixels.size();
}

ContItem EdgeMap::PixelAt(size_t index) const
{
    return {static_cast<int>(index % m_width), static_cast<int>(index / m_width)};
}

uint8_t& EdgeMap::At(int x, int y)
{
    return m_pixels.at(static_cast<size_t>(y) * m_width + x);
}

std::optional<ContItem> EdgeMap::FindBridge(const ContItem& pixel) const
{
    for (const Step step : kBridgeDirections)
    {
        const auto isEdge = [&](int ahead, int aside) {
            return IsEdge(pixel.m_x + ahead * step.dx + aside * step.dy, pixel.m_y + ahead * step.dy + aside * step.dx);
        };
        const auto anyEdgeAhead = [&](int ahead) { return isEdge(ahead, -1) || isEdge(ahead, 0) || isEdge(ahead, 1); };
        // A loose end has nothing on either side and nothing in the three pixels ahead, but an
        // edge in the three beyond. From (5, 5) going right, with an edge at (7, 4), the bridge is
        // (6, 5).
        if (!isEdge(0, -1) && !isEdge(0, 1) && !anyEdgeAhead(1) && anyEdgeAhead(2))
            return ContItem{pixel.m_x + step.dx, pixel.m_y + step.dy};
    }
    return std::nullopt;
}

/// Moves the neighbours of one of the contour's points from the map to the contour.
void EdgeMap::Spread(CannyContour& contour, size_t parentIndex)
{
    // A copy, because `take` adds to the contour while the parent is still being read.
    const ContItem parent = contour.m_points[parentIndex];
    const auto isEdge = [&](Step step) { return IsEdge(parent.m_x + step.dx, parent.m_y + step.dy); };
    int children = 0;
    const auto take = [&](Step step) {
        const ContItem child{parent.m_x + step.dx, parent.m_y + step.dy, parent.m_count + 1,
                             static_cast<int>(parentIndex)};
        contour.Add(child);
        At(child.m_x, child.m_y) = 0;
        ++children;
    };

    // A diagonal step must not cut a corner, or the pixel in that corner would become a branch.
    for (const Step step : m_diag_neighbors)
        if (isEdge(step) && !isEdge({step.dx, 0}) && !isEdge({0, step.dy}))
            take(step);
    // Straight neighbours come second: taking them clears them, and the corner test above would
    // then miss them. With edges to the right and lower right, the right one is taken and the
    // other is left to a later point.
    for (const Step step : m_full_neighbors)
        if (isEdge(step))
            take(step);

    if (children == 0)
        contour.AddTerminal(parent);
    // One child means that the line simply runs on. An end or a fork becomes a node of the graph.
    if (children != 1)
    {
        contour.m_graph.AddPoint(parent);
        contour.m_graph.AddEdgeToGraph(parent, contour.m_points);
    }
}

} // namespace vision
