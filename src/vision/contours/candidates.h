/// The outlines in a photo that could be stickers.
#pragma once

#include "vision/contours/canny_contour.h"
#include "vision/contours/detection.h"
#include "vision/contours/edge_map.h"
#include "vision/parameters.h"
#include "vision/rgb_photo.h"

#include <functional>
#include <vector>

namespace vision {

using TraceHandler = std::function<void(const CannyContour& trace)>;

/// Bridges the map's gaps and hands over one trace after the other.
void TraceEdges(EdgeMap edges, const TraceHandler& handle);

/// Does that for the edges in each channel. A sticker usually shows in several, and is traced once from each.
void TracePhoto(const RgbPhoto& photo, int channels, const TraceHandler& handle);

/// Removes what is too small, too large or too long for a sticker, and starts each rectangle at its top left corner.
void FilterContoursNew(std::vector<CannyContour>& contours, const PhotoLayout& layout,
                       const OutlineParameters& parameters);

/// Traces, shapes and filters.
std::vector<CannyContour> FindCandidates(const RgbPhoto& photo, const PhotoLayout& layout,
                                         const OutlineParameters& parameters);

} // namespace vision
