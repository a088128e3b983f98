/// Snaps pairs of parallel edges to pixel boundaries, so that lines of one width come out equally thick.
#pragma once

#include "raster/path.h"

namespace raster {

/// Moves the device-space points of a path as its hints ask. If the segments of any one hint are not both vertical
/// or both horizontal, nothing moves. A hint that names a point which is not there throws std::out_of_range.
void applyHints(const std::vector<RavenPathHint>& hints, std::vector<Point>& points);

/// A lone quadrilateral without hints, closed and with a hint for each pair of opposite sides; any other path as it is.
RavenPath withQuadrilateralHints(RavenPath path);

} // namespace raster
