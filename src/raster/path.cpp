/*
 * Stores a path as two parallel lists, points and flags, and finds the subpaths again from the
 * flags. `curSubpath` holds the state of drawing: equal to the length there is no current point,
 * one less means a lone move, and anything lower means a subpath with segments. Each operation
 * checks that state before it changes anything.
 */
#include "raster/path.h"

namespace raster {

RavenError RavenPath::moveTo(Point p)
{
    if (onePointSubpath())
        return ravenErrBogusPath;
    // A subpath left open by this move keeps its last-point flag and so stays a complete, open
    // subpath.
    curSubpath = length();
    add(p, ravenPathFirst | ravenPathLast);
    return ravenOk;
}

RavenError RavenPath::lineTo(Point p)
{
    if (noCurrentPoint())
        return ravenErrNoCurPt;
    // The flag for the last point moves on to the new point; subpaths() relies on there being one
    // per subpath.
    m_flags.back() &= ~ravenPathLast;
    add(p, ravenPathLast);
    return ravenOk;
}

RavenError RavenPath::curveTo(Point control1, Point control2, Point end)
{
    if (noCurrentPoint())
        return ravenErrNoCurPt;
    m_flags.back() &= ~ravenPathLast;
    // The control points carry no last-point flag, so a curve is never split between subpaths.
    add(control1, ravenPathCurve);
    add(control2, ravenPathCurve);
    add(end, ravenPathLast);
    return ravenOk;
}

RavenError RavenPath::curveTo(double x1, double y1, double x2, double y2, double x3, double y3)
{
    return curveTo({x1, y1}, {x2, y2}, {x3, y3});
}

RavenError RavenPath::close(bool force)
{
    if (noCurrentPoint())
        return ravenErrNoCurPt;
    // A lone point gets a line of no length, so a closed subpath has at least two points.
    if (force || onePointSubpath() || m_pts.back() != m_pts[curSubpath])
        lineTo(m_pts[curSubpath]);
    m_flags[curSubpath] |= ravenPathClosed;
    m_flags.back() |= ravenPathClosed;
    // Leaves no current point, so the next segment needs a moveTo() first.
    curSubpath = length();
    return ravenOk;
}

void RavenPath::addStrokeAdjustHint(int ctrl0, int ctrl1, int firstPt, int lastPt)
{
    m_hints.push_back({ctrl0, ctrl1, firstPt, lastPt});
}

void RavenPath::offset(double dx, double dy)
{
    for (Point& p : m_pts)
        p.Add(dx, dy);
}

void RavenPath::append(RavenPath path)
{
    // Has to precede the inserts, which change length(). With 4 points here, another path of 3
    // points that is still open from its point 0 gives 4; if it was closed, 7, which is the new
    // length and means no current point.
    curSubpath = length() + path.curSubpath;
    m_pts.insert(m_pts.end(), path.m_pts.begin(), path.m_pts.end());
    m_flags.insert(m_flags.end(), path.m_flags.begin(), path.m_flags.end());
}

std::optional<Point> RavenPath::getCurPt() const
{
    return noCurrentPoint() ? std::nullopt : std::optional(m_pts.back());
}

// A lone move is reported with `first` equal to `last`, and walk() then calls nothing.
std::vector<RavenPath::Subpath> RavenPath::subpaths() const
{
    std::vector<Subpath> found;
    for (int first = 0, i = 0; i < length(); ++i)
    {
        if (hasFlag(i, ravenPathLast))
        {
            found.push_back({first, i, hasFlag(first, ravenPathClosed)});
            first = i + 1;
        }
    }
    return found;
}

// The only place where single points enter, which keeps both lists equally long.
void RavenPath::add(Point p, uint8_t flags)
{
    m_pts.push_back(p);
    m_flags.push_back(flags);
}

} // namespace raster
