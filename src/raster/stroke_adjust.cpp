#include "raster/stroke_adjust.h"

#include "raster/raven_math.h"

namespace raster {
namespace {

/// How near a point must be to an edge to move with it, and how far the second edge stays short of its boundary.
constexpr double kMargin = 0.01;

struct RavenXPathAdjust
{
    int firstPt;
    int lastPt;
    bool vert;
    double low;
    double high;
};

std::optional<RavenXPathAdjust> adjustmentFor(const RavenPathHint& hint, const std::vector<Point>& points)
{
    const Point a0 = points.at(hint.ctrl0);
    const Point a1 = points.at(hint.ctrl0 + 1);
    const Point b0 = points.at(hint.ctrl1);
    const Point b1 = points.at(hint.ctrl1 + 1);
    if (a0.x == a1.x && b0.x == b1.x)
        return RavenXPathAdjust{hint.firstPt, hint.lastPt, true, std::min(a0.x, b0.x), std::max(a0.x, b0.x)};
    if (a0.y == a1.y && b0.y == b1.y)
        return RavenXPathAdjust{hint.firstPt, hint.lastPt, false, std::min(a0.y, b0.y), std::max(a0.y, b0.y)};
    return std::nullopt;
}

void strokeAdjust(const RavenXPathAdjust& adjust, Point& point)
{
    const double snappedLow = RavenMath::ravenRound(adjust.low);
    const double snappedHigh = std::max<double>(RavenMath::ravenRound(adjust.high), snappedLow + 1) - kMargin;

    double& value = adjust.vert ? point.x : point.y;
    const auto isAt = [&](double edge) { return edge - kMargin < value && value < edge + kMargin; };
    if (isAt(adjust.low))
        value = snappedLow;
    else if (isAt(RavenMath::ravenAvg(adjust.low, adjust.high)))
        value = RavenMath::ravenAvg(snappedLow, snappedHigh);
    else if (isAt(adjust.high))
        value = snappedHigh;
}

} // namespace

void applyHints(const std::vector<RavenPathHint>& hints, std::vector<Point>& points)
{
    // Every hint is measured before any point moves.
    std::vector<RavenXPathAdjust> adjustments;
    for (const RavenPathHint& hint : hints)
    {
        const auto adjust = adjustmentFor(hint, points);
        if (!adjust)
            return;
        adjustments.push_back(*adjust);
    }
    for (const RavenXPathAdjust& adjust : adjustments)
    {
        for (int i = adjust.firstPt; i <= adjust.lastPt; ++i)
            strokeAdjust(adjust, points.at(i));
    }
}

RavenPath withQuadrilateralHints(RavenPath path)
{
    constexpr int kCorners = 4;
    const auto subpaths = path.subpaths();
    if (!path.hints().empty() || subpaths.empty())
        return path;

    const bool closed = subpaths.front().closed;
    const int points = closed ? kCorners + 1 : kCorners;
    if (path.length() != points || subpaths.size() != 1)
        return path;
    if (!closed && path.close(true) != ravenOk)
        return path;
    path.addStrokeAdjustHint(0, 2, 0, kCorners);
    path.addStrokeAdjustHint(1, 3, 0, kCorners);
    return path;
}

} // namespace raster
