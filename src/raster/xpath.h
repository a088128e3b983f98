/// The edge list: a path as straight segments in device space, ready to be scanned.
#pragma once

#include "raster/curve.h"
#include "raster/path.h"

namespace raster {

using RavenXPathPoint = Point;

/// One edge, in the direction in which it was drawn.
struct RavenXPathSeg
{
    double x0 = 0;
    double y0 = 0;
    double x1 = 0;
    double y1 = 0;
    double dxdy = 0; ///< Both slopes are 0 for a horizontal or vertical edge.
    double dydx = 0;
    uint32_t flags = 0;

    Point start() const { return {x0, y0}; }
    Point end() const { return {x1, y1}; }
    double top() const { return std::min(y0, y1); }
    double bottom() const { return std::max(y0, y1); }
};

class RavenXPath
{
public:
    static constexpr uint32_t ravenXPathHoriz = 1;
    static constexpr uint32_t ravenXPathVert = 2;
    static constexpr uint32_t ravenXPathFlip = 4; ///< The edge runs upwards.

    /// Transforms the path, applies its hints and flattens its curves to within `flatness` pixels.
    RavenXPath(const RavenPath& path, const Matrix& matrix, double flatness, bool closeSubpaths);
    RavenXPath copy() const { return *this; }

    void addSegment(Point from, Point to);
    void addCurve(const Cubic& curve, double flatness);

    /// From pixels to sub-pixels.
    void aaScale();
    void sort();
    /// The order of `sort`, as -1, 0 or 1: by the upper end of each edge, top to bottom, then left to right.
    static int cmpXPathSegs(const RavenXPathSeg& seg0, const RavenXPathSeg& seg1);

    /// A point that is huge, infinite or not a number spoils the whole list, and so do millions of edges: it is empty
    /// from then on.
    bool isSpoiled() const { return m_spoiled; }
    int length() const { return static_cast<int>(m_segs.size()); }
    const std::vector<RavenXPathSeg>& segs() const { return m_segs; }

private:
    std::vector<RavenXPathSeg> m_segs;
    bool m_spoiled = false;
};

} // namespace raster
