/// Says which points of a stroke's outline have to move together when it is snapped to the pixel grid.
#pragma once

#include "raster/path.h"

namespace raster {

/// Where the pieces of one stroked segment begin among the points of the outline.
struct StrokedSegment
{
    int first; ///< The start cap.
    int left;  ///< The long side that runs with the segment.
    int right; ///< The long side that runs back.
    int join;  ///< The join to the next segment.
};

/// Adds the hints for one stroked subpath, which must be the last thing in `outline`.
void addStrokeHints(RavenPath& outline, std::span<const StrokedSegment> segments, bool closed, LineCap cap);

} // namespace raster
