/// Turns the curves of a path into lines.
#pragma once

#include "raster/curve.h"
#include "raster/path.h"

namespace raster {

/// The result is in the path's own coordinates: `matrix` only serves to judge `flatness`, a distance in pixels.
RavenPath flattenPath(const RavenPath& path, const Matrix& matrix, double flatness);

/// Appends the curve to a path whose current point is the curve's start. `flatness2` is the flatness squared.
void flattenCurve(const Cubic& curve, const Matrix& matrix, double flatness2, RavenPath& fPath);

} // namespace raster
