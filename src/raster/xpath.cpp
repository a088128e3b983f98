/*
 * Flattens a transformed, hinted path into straight edges, then scales and sorts them. The
 * constructor walks each subpath, and lines, curves and closing edges all end in addSegment, which
 * checks, classifies and stores them. These steps share the spoiled flag: once it is set, the list
 * stays empty and nothing more is added.
 */
#include "raster/xpath.h"

#include "raster/stroke_adjust.h"

#include <compare>
#include <utility>

namespace raster {
namespace {

constexpr size_t kMaxSegments = 1 << 22;

// Gives y before x, so that comparing two pairs orders by height first and by x only on a tie. A
// flipped edge has its upper point at its second end.
std::pair<double, double> upperEnd(const RavenXPathSeg& seg)
{
    return seg.flags & RavenXPath::ravenXPathFlip ? std::pair(seg.y1, seg.x1) : std::pair(seg.y0, seg.x0);
}

} // namespace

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
    m_spoiled = m_spoiled || !isDrawable(from) || !isDrawable(to) || m_segs.size() == kMaxSegments;
    if (m_spoiled)
    {
        m_segs.clear();
        return;
    }

    RavenXPathSeg seg{from.x, from.y, to.x, to.y};
    // An edge with equal ends gets both flags. Slopes are computed only when neither is set, which
    // keeps zero differences out of the divisions: from (0, 0) to (2, 4), dxdy is 0.5 and dydx is
    // 2.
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
    if (m_spoiled)
        return;
    Point from = curve.start;
    for (const Point to : subdivide(curve, kIdentity, flatness * flatness))
        addSegment(std::exchange(from, to), to);
}

void RavenXPath::aaScale()
{
    // Both axes scale by the same factor, so the slopes need no update.
    for (RavenXPathSeg& seg : m_segs)
    {
        for (double* coordinate : {&seg.x0, &seg.y0, &seg.x1, &seg.y1})
            *coordinate *= ravenAASize;
    }
}

void RavenXPath::sort()
{
    std::ranges::sort(m_segs, [](const auto& seg0, const auto& seg1) { return cmpXPathSegs(seg0, seg1) < 0; });
}

int RavenXPath::cmpXPathSegs(const RavenXPathSeg& seg0, const RavenXPathSeg& seg1)
{
    const auto order = upperEnd(seg0) <=> upperEnd(seg1);
    return std::is_lt(order) ? -1 : std::is_gt(order);
}

} // namespace raster
