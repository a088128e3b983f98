/*
 * Finds the outlines in a photo that have the size and shape of a sticker. For each channel an
 * edge map is made, its gaps are bridged and its traces are passed to a handler, which shapes them
 * into contours with a fitted rectangle. The filter runs last because it judges those rectangles.
 * Contours of one sticker from different channels are not merged here.
 */
#include "vision/contours/candidates.h"

#include "vision/contours/canny_edge_detector.h"
#include "vision/contours/shaping.h"

#include <algorithm>
#include <cmath>

namespace vision {
namespace {

constexpr float kLowThreshold = 0.5f;
constexpr float kHighThreshold = 1.5f;

constexpr double kMaxShareOfPhotoSide = 0.5;
constexpr double kMaxSideRatio = 2;

// A sticker that the border cuts off may be smaller and longer than a whole one.
constexpr double kAreaShareAtBorder = 0.1;
constexpr double kMaxSideRatioAtBorder = 4;

// With an `areaShare` of 0.02, a photo of 400 by 300 asks for more than 2400 square pixels from a
// whole sticker and more than 240 from one at the border. Neither may have a side longer than 150.
bool CouldBeSticker(const CannyContour& contour, const PhotoLayout& layout, double areaShare)
{
    const double area = contour.m_minRectWidth * contour.m_minRectHeight;
    // Refusing an area of 0 also keeps the ratio below from dividing by a shorter side of 0.
    if (area == 0 || area <= areaShare * kAreaShareAtBorder * layout.m_width * layout.m_height)
        return false;
    if (contour.LongerSide() > kMaxShareOfPhotoSide * std::min(layout.m_width, layout.m_height))
        return false;

    const double sideRatio = contour.LongerSide() / contour.ShorterSide();
    if (contour.IsAdjacentToBorder(layout.m_width, layout.m_height, layout.m_margin))
        return sideRatio <= kMaxSideRatioAtBorder;
    return area > layout.m_width * areaShare * layout.m_height && sideRatio <= kMaxSideRatio;
}

// Y grows downwards in a photo, so it is negated to make angles grow anticlockwise. The corners of
// an upright square then lie at 135, 45, -45 and -135 degrees, and the top left one has the
// largest. Rotating the array keeps the corners in their order around the rectangle.
void StartAtTopLeft(Quadrilateral& rect)
{
    const Vector2d center = CenterOf(rect);
    const auto angleOf = [&](Vector2d corner) { return std::atan2(-(corner.Y - center.Y), corner.X - center.X); };
    std::rotate(rect.begin(), std::ranges::max_element(rect, {}, angleOf), rect.end());
}

} // namespace

void TraceEdges(EdgeMap edges, const TraceHandler& handle)
{
    // Must come before the first trace, so that a trace can run on across a bridged gap.
    edges.BridgeGaps();
    while (const auto trace = edges.NextContour())
        handle(*trace);
}

void TracePhoto(const RgbPhoto& photo, int channels, const TraceHandler& handle)
{
    CannyEdgeDetector detector;
    detector.setLowThreshold(kLowThreshold);
    detector.setHighThreshold(kHighThreshold);
    for (int channel = 0; channel < channels; ++channel)
    {
        // `setPixels` converts to grey by the channel set at that moment, so this line has to
        // precede it.
        detector.m_channel = channel;
        detector.setPixels(photo.m_width, photo.m_height, photo.m_rgbpixels);
        detector.process();
        // The edge map is moved out, which is harmless to the next round because `process` fills
        // `bytedata` afresh.
        TraceEdges({std::move(detector.bytedata), photo.m_width, photo.m_height}, handle);
    }
}

void FilterContoursNew(std::vector<CannyContour>& contours, const PhotoLayout& layout,
                       const OutlineParameters& parameters)
{
    std::erase_if(contours, [&](const CannyContour& contour) {
        // The threshold is a fraction of the photo's area: 0.01 stands for one percent.
        return !CouldBeSticker(contour, layout, parameters.m_fParamAreaPercentThreshold);
    });
    for (CannyContour& contour : contours)
        StartAtTopLeft(contour.m_minRect);
}

std::vector<CannyContour> FindCandidates(const RgbPhoto& photo, const PhotoLayout& layout,
                                         const OutlineParameters& parameters)
{
    std::vector<CannyContour> contours;
    TracePhoto(photo, parameters.m_nParamChannels, [&](const CannyContour& trace) {
        if (auto contour = ShapeCandidate(trace, layout))
            contours.push_back(std::move(*contour));
    });
    FilterContoursNew(contours, layout, parameters);
    return contours;
}

} // namespace vision
