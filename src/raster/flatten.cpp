/*
 * Rebuilds a path subpath by subpath, keeping its lines and replacing each curve by the end points
 * that subdivide() returns.
 */
#include "raster/flatten.h"

namespace raster {

RavenPath flattenPath(const RavenPath& path, const Matrix& matrix, double flatness)
{
    // Hints are not carried over; their indices count the points of the curved path.
    RavenPath flat;
    const auto line = [&](Point, Point to) { flat.lineTo(to); };
    const auto curve = [&](const Cubic& cubic) { flattenCurve(cubic, matrix, flatness * flatness, flat); };
    for (const RavenPath::Subpath& subpath : path.subpaths())
    {
        flat.moveTo(path.pts()[subpath.first]);
        path.walk(subpath, path.pts(), line, curve);
        // A closed subpath already ends on its first point, so close() adds no second closing
        // line.
        if (subpath.closed)
            flat.close();
    }
    return flat;
}

void flattenCurve(const Cubic& curve, const Matrix& matrix, double flatness2, RavenPath& fPath)
{
    for (const Point end : subdivide(curve, matrix, flatness2))
        fPath.lineTo(end);
}

} // namespace raster
