#include "raster/xpath.h"

#include "raster/stroke_adjust.h"

#include <utility>

namespace raster {

RavenXPath::RavenXPath(const RavenPath& path, const Matrix& matrix, double flatness, bool closeSubpaths)
{
    std::vector<RavenXPathPoint> points = path.pts();
    for (Point& point : points)
        point = transform(matrix, point);
    m_spoiled = !std::ranges::all_of(points, isDrawable);
    if (m_spoiled)
        return;
    applyHints(path.hints(), points);

    m_segs.reserve(points.size());
    const auto line = [&](Point from, Point to) { addSegment(from, to); };
    const auto curve = [&](const Cubic& cubic) { addCurve(cubic, flatness); };
    for (const RavenPath::Subpath& subpath : path.subpaths())
    {
        path.walk(subpath, points, line, curve);
        if (closeSubpaths && points[subpath.last] != points[subpath.first])
            addSegment(points[subpath.last], points[subpath.first]);
    }
}

void RavenXPath::addSegment(Point from, Point to)
{
    m_spoiled = m_spoiled || !isDrawable(from) || !isDrawable(to);
    if (m_spoiled)
    {
        m_segs.clear();
        return;
    }

    RavenXPathSeg seg{from.x, from.y, to.x, to.y};
    if (from.y == to.y)
        seg.flags |= ravenXPathHoriz;
    if (from.x == to.x)
        seg.flags |= ravenXPathVert;
    if (seg.flags == 0)
    {
        seg.dxdy = (to.x - from.x) / (to.y - from.y);
        seg.dydx = 1 / seg.dxdy;
    }
    if (from.y > to.y)
        seg.flags |= ravenXPathFlip;
    m_segs.push_back(seg);
}

void RavenXPath::addCurve(const Cubic& curve, double flatness)
{
    Point from = curve.start;
    for (const Point to : subdivide(curve, kIdentity, flatness * flatness))
        addSegment(std::exchange(from, to), to);
}

void RavenXPath::aaScale()
{
    for (RavenXPathSeg& seg : m_segs)
    {
        for (double* coordinate : {&seg.x0, &seg.y0, &seg.x1, &seg.y1})
            *coordinate *= ravenAASize;
    }
}

void RavenXPath::sort()
{
    std::ranges::sort(m_segs, {}, [](const RavenXPathSeg& seg) {
        return std::pair(seg.top(), seg.flags & ravenXPathFlip ? seg.x1 : seg.x0);
    });
}

} // namespace raster
