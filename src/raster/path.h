/// A shape for the engine to fill, clip with or stroke: lines and cubic curves in user space.
#pragma once

#include "raster/curve.h"
#include "raster/types.h"

#include <optional>
#include <vector>

namespace raster {

using RavenPathPoint = Point;

/// Asks for two parallel segments to be snapped to pixel boundaries.
struct RavenPathHint
{
    int ctrl0;   ///< The first point of one segment.
    int ctrl1;   ///< The first point of the other.
    int firstPt; ///< The points that may move, both ends included.
    int lastPt;

    friend bool operator==(const RavenPathHint&, const RavenPathHint&) = default;
};

/// An operation that returns an error leaves the path unchanged.
class RavenPath
{
public:
    static constexpr uint8_t ravenPathFirst = 1;
    static constexpr uint8_t ravenPathLast = 2;
    static constexpr uint8_t ravenPathClosed = 4; ///< On the first and the last point of a closed subpath.
    static constexpr uint8_t ravenPathCurve = 8;  ///< On the two control points of a curve.

    /// ravenErrBogusPath right after another move.
    RavenError moveTo(Point p);
    /// These three give ravenErrNoCurPt without a current point.
    RavenError lineTo(Point p);
    RavenError curveTo(Point control1, Point control2, Point end);
    /// `force` adds the closing segment even if it has no length. There is no current point afterwards.
    RavenError close(bool force = false);

    RavenError moveTo(double x, double y) { return moveTo({x, y}); }
    RavenError lineTo(double x, double y) { return lineTo({x, y}); }
    RavenError curveTo(double x1, double y1, double x2, double y2, double x3, double y3);

    void addStrokeAdjustHint(int ctrl0, int ctrl1, int firstPt, int lastPt);
    void offset(double dx, double dy);
    /// Takes over the other path's points and its current point, but not its hints.
    void append(RavenPath path);

    std::optional<Point> getCurPt() const;
    bool noCurrentPoint() const { return curSubpath == length(); }
    bool onePointSubpath() const { return curSubpath == length() - 1; }
    bool openSubpath() const { return curSubpath < length() - 1; }

    int length() const { return static_cast<int>(m_pts.size()); }
    const std::vector<RavenPathPoint>& pts() const { return m_pts; }
    const std::vector<uint8_t>& flags() const { return m_flags; }
    const std::vector<RavenPathHint>& hints() const { return m_hints; }
    bool hasFlag(int i, uint8_t flag) const { return m_flags.at(i) & flag; }

    /// The points `first` to `last`, both included.
    struct Subpath
    {
        int first;
        int last;
        bool closed;
    };
    std::vector<Subpath> subpaths() const;

    /// Calls `line(from, to)` or `curve(cubic)` for each segment of a subpath. `points` stands in for the path's own.
    template <typename OnLine, typename OnCurve>
    void walk(const Subpath& subpath, const std::vector<Point>& points, OnLine line, OnCurve curve) const
    {
        for (int i = subpath.first; i < subpath.last;)
        {
            const bool curved = hasFlag(i + 1, ravenPathCurve);
            if (curved)
                curve(Cubic{points.at(i), points.at(i + 1), points.at(i + 2), points.at(i + 3)});
            else
                line(points.at(i), points.at(i + 1));
            i += curved ? 3 : 1;
        }
    }

private:
    void add(Point p, uint8_t flags);

    std::vector<RavenPathPoint> m_pts;
    std::vector<uint8_t> m_flags;
    int curSubpath = 0;
    std::vector<RavenPathHint> m_hints;
};

} // namespace raster
