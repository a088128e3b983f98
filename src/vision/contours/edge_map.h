/// The edge pixels of a picture, and the tracing that takes them off it as contours.
#pragma once

#include "vision/contours/canny_contour.h"

#include <cstdint>
#include <optional>
#include <vector>

namespace vision {

constexpr uint8_t kEdgePixel = 255;

class EdgeMap
{
public:
    /// One byte for each pixel, row by row: `kEdgePixel` or 0. A wrong count is a `std::invalid_argument`.
    EdgeMap(std::vector<uint8_t> pixels, int width, int height);

    /// False outside the picture.
    bool IsEdge(int x, int y) const;

    /// Closes gaps of one pixel at the loose ends of edges. Returns the pixels it set.
    std::vector<ContItem> BridgeGaps();

    /// Traces everything that hangs together with the edge pixel (x, y), breadth first, and clears it.
    CannyContour FindContour(int x, int y);

    /// Traces from the first edge pixel that is left, in reading order.
    std::optional<CannyContour> NextContour();

private:
    /// The first edge pixel from `index` on, or the pixel count.
    size_t FindEdge(size_t index) const;

    ContItem PixelAt(size_t index) const;
    uint8_t& At(int x, int y);
    std::optional<ContItem> FindBridge(const ContItem& pixel) const;
    void Spread(CannyContour& contour, size_t parentIndex);

    std::vector<uint8_t> m_pixels;
    int m_width;
    int m_height;
    size_t m_traced = 0; ///< No edge pixel is left before this one.
};

} // namespace vision
