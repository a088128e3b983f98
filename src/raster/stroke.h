/// The outline of a stroked path.
#pragma once

#include "raster/path.h"

namespace raster {

struct Pen
{
    double width;
    LineCap cap;
    LineJoin join;
    double miterLimit;
    bool strokeAdjust; ///< The outline gets hints that snap it to the pixel grid.
};

/// Takes every point of `path` for a corner. Each segment with its caps and each join becomes a closed subpath; all
/// turn the same way, so the nonzero rule unites them.
RavenPath outlineOfStroke(const RavenPath& path, const Pen& pen);

} // namespace raster
