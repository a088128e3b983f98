/// What the search for stickers knows about a photo, and what it finds there.
#pragma once

#include "vision/errors.h"
#include "vision/geometry/vector2d.h"

#include <array>
#include <optional>

namespace vision {

struct PhotoLayout
{
    int m_width = 0;
    int m_height = 0;

    /// The band along the border that holds no edges. An outline that reaches it is cut off there.
    int m_margin = 0;

    /// The grippers hide two stickers: left and right of the centre in a face's first ("even") photo, above and below
    /// it in the second ("odd") one.
    bool m_even = true;
};

constexpr size_t kStickersInPhoto = 7;

/// Of an even photo the squares 4, 0, 1, 2, 6, 7, 8; of an odd one 4, 0, 3, 6, 2, 5, 8.
using StickerOutlines = std::array<Quadrilateral, kStickersInPhoto>;

/// With `ERROR_ZONE_DETECTION_ERROR` there are outlines, but they are not to be trusted.
struct Detection
{
    std::optional<StickerOutlines> outlines;
    PelkosCubeErrors error = ERROR_SUCCESS;
};

} // namespace vision
