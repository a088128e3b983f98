/*
 * Turns traced edges into sticker contours, taking the edges from a finished map if there is one
 * and from the photo otherwise. Both sources feed the same callback, which discards small traces
 * and shapes the others, and the fallback search then gets whatever was collected, even if that is
 * nothing. Apart from this, two branches of a trace can be joined into one list of points.
 */
#include "vision/legacy/earlier_contour_detector.h"

#include "vision/contours/candidates.h"
#include "vision/contours/fallback_search.h"
#include "vision/contours/shaping.h"

#include <algorithm>

namespace vision {
namespace {

std::vector<uint8_t> TwoValued(std::span<const uint8_t> pixels)
{
    constexpr uint8_t kBrightestBackground = 250;
    std::vector<uint8_t> edges(pixels.size());
    // A level of 250 still counts as background and 251 as an edge.
    std::ranges::transform(pixels, edges.begin(),
                           [](uint8_t level) -> uint8_t { return level > kBrightestBackground ? kEdgePixel : 0; });
    return edges;
}

// Follows the links to previous items and returns the points from `item` to the start, both
// included. The links must lead to kNoItem without a cycle, or the walk does not end.
std::vector<ContItem> WayToStart(const CannyContour& trace, ContItem item)
{
    std::vector<ContItem> way{item.Unlinked()};
    while (item.m_prevItem != ContItem::kNoItem)
    {
        item = trace.get_Item(item.m_prevItem);
        way.push_back(item.Unlinked());
    }
    return way;
}

} // namespace

// The base class gets a photo made from the size alone; the edges come from the map.
EarlierContourDetector::EarlierContourDetector(std::span<const uint8_t> pixels, int width, int height, int margin,
                                               bool even)
    : CannyContourDetector(RgbPhoto{width, height}, margin, even), m_edges(EdgeMap(TwoValued(pixels), width, height))
{}

Detection EarlierContourDetector::DetectContours()
{
    // The threshold is a factor of the layout's area: 0.01 of 320 by 240 is 768. A trace from (10,
    // 10) to (40, 40) has a box of 900 and goes on to shaping. A perfectly straight upright or
    // level trace has a box of 0.
    const double leastArea = OutlineSettings().m_fParamAreaPercentThreshold * Layout().m_width * Layout().m_height;
    std::vector<CannyContour> contours;
    const auto shapeIfLarge = [&](const CannyContour& trace) {
        if ((trace.m_bboxXMax - trace.m_bboxXMin) * (trace.m_bboxYMax - trace.m_bboxYMin) < leastArea)
            return;
        if (auto contour = ShapeCandidate(trace, Layout()))
            contours.push_back(std::move(*contour));
    };

    if (m_edges)
        TraceEdges(*m_edges, shapeIfLarge);
    else
        TracePhoto(Photo(), OutlineSettings().m_nParamChannels, shapeIfLarge);
    return FallbackSearch(Layout(), OutlineSettings(), m_log).Run(std::move(contours));
}

std::vector<ContItem> EarlierContourDetector::GenerateContourFromTerminals(const CannyContour& trace,
                                                                           const ContItem& terminal1,
                                                                           const std::optional<ContItem>& terminal2)
{
    std::vector<ContItem> points = WayToStart(trace, terminal1);
    if (!terminal2)
        return points;

    const std::vector<ContItem> otherWay = WayToStart(trace, *terminal2);
    // Goes from the start towards the second end, skipping what the first way holds. If S, A, B
    // forks into C and D, the ways from C and D give C, B, A, S and then D.
    for (auto item = otherWay.rbegin(); item != otherWay.rend(); ++item)
        if (std::ranges::find(points, *item) == points.end())
            points.push_back(*item);
    return points;
}

} // namespace vision
