/// The earlier way to a photo's stickers: the same tracing, a cruder filter, and always the fallback search.
#pragma once

#include "vision/canny_contour_detector.h"
#include "vision/contours/canny_contour.h"
#include "vision/contours/edge_map.h"

#include <optional>
#include <span>
#include <vector>

namespace vision {

class EarlierContourDetector : public CannyContourDetector
{
public:
    using CannyContourDetector::CannyContourDetector;

    /// Over a finished edge map of one byte for each pixel, above 250 on edges. It takes the place of the photo.
    EarlierContourDetector(std::span<const uint8_t> pixels, int width, int height, int margin, bool even);

    Detection DetectContours();

    /// The pixels from one end of `trace` back to its start, then those on the way to another end that are not among
    /// them.
    static std::vector<ContItem> GenerateContourFromTerminals(const CannyContour& trace, const ContItem& terminal1,
                                                              const std::optional<ContItem>& terminal2);

private:
    std::optional<EdgeMap> m_edges;
};

} // namespace vision
