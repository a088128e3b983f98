/// Cuts a path into dashes.
#pragma once

#include "raster/path.h"

namespace raster {

/// Each dash becomes an open subpath, and each subpath of `path`, which has no curves, starts at `phase` anew.
/// A length that is negative or not a number counts as 0. The result is empty when the lengths add up to 0, and when
/// they are so short for the path that there would be over a million dashes and gaps.
RavenPath cutIntoDashes(const RavenPath& path, std::vector<double> lengths, double phase);

} // namespace raster
