#include "raster/stroke.h"

#include "raster/stroke_hints.h"

#include <iterator>

namespace raster {
namespace {

/// How far the control points of a quarter circle of radius 1 lie from its ends.
constexpr double bezierCircle = 0.55228475;

/// Beyond this cosine two segments double back so nearly that their miter has no usable tip.
constexpr double kReversal = 0.9999;

Point direction(Point from, Point to)
{
    const Point way = to - from;
    return 1 / std::sqrt(dot(way, way)) * way;
}

Point quarterTurned(Point v)
{
    return {v.y, -v.x};
}

class Stroker
{
public:
    explicit Stroker(const Pen& pen) : m_pen(pen), m_radius(0.5 * pen.width) {}

    /// No two neighbouring corners are equal, and a closed line ends with its first corner.
    void addLine(const std::vector<Point>& corners, bool closed)
    {
        if (corners.size() == 1)
        {
            if (m_pen.cap == ravenLineCapRound)
                addCircle(corners.front());
            return;
        }

        std::vector<StrokedSegment> segments;
        for (size_t i = 1; i < corners.size(); ++i)
        {
            const bool last = i + 1 == corners.size();
            segments.push_back(addSegment(corners[i - 1], corners[i], i == 1 && !closed, last && !closed));
            if (!last || closed)
                addJoin(corners[i - 1], corners[i], corners[last ? 1 : i + 1]);
        }
        if (m_pen.strokeAdjust)
            addStrokeHints(m_outline, segments, closed, m_pen.cap);
    }

    RavenPath result() && { return std::move(m_outline); }

private:
    StrokedSegment addSegment(Point from, Point to, bool capStart, bool capEnd)
    {
        const Point ahead = m_radius * direction(from, to);
        const Point side = quarterTurned(ahead);
        StrokedSegment segment{};

        segment.first = m_outline.length();
        m_outline.moveTo(from - side);
        addCap(capStart ? m_pen.cap : ravenLineCapButt, from, -side, -ahead);
        segment.left = m_outline.length() - 1;
        m_outline.lineTo(to + side);
        addCap(capEnd ? m_pen.cap : ravenLineCapButt, to, side, ahead);
        segment.right = m_outline.length() - 1;
        // The hints name the closing side, so it has to be there even if it has no length.
        m_outline.close(m_pen.strokeAdjust);
        segment.join = m_outline.length();
        return segment;
    }

    /// Goes round the end of a line from `end + side` to `end - side`.
    void addCap(LineCap cap, Point end, Point side, Point outward)
    {
        if (cap == ravenLineCapRound)
            return addHalfCircle(end, side, outward);
        if (cap == ravenLineCapProjecting)
        {
            m_outline.lineTo(end + side + outward);
            m_outline.lineTo(end - side + outward);
        }
        m_outline.lineTo(end - side);
    }

    /// Fills the notch on the outside of the bend.
    void addJoin(Point before, Point corner, Point after)
    {
        if (m_pen.join == ravenLineJoinRound)
            return addCircle(corner);

        const Point in = direction(before, corner);
        const Point out = direction(corner, after);
        const bool mirrored = in.x * out.y - in.y * out.x < 0;
        const double outside = mirrored ? -m_radius : m_radius;

        std::vector<Point> rim{corner + outside * quarterTurned(in)};
        if (const auto reach = miterReach(in, out))
            rim.push_back(rim.front() + *reach * (m_radius * in));
        rim.push_back(corner + outside * quarterTurned(out));
        if (mirrored)
            std::ranges::reverse(rim);

        m_outline.moveTo(corner);
        for (const Point point : rim)
            m_outline.lineTo(point);
        m_outline.close();
    }

    /// How many half widths the miter's tip lies beyond the end of the incoming segment; nothing for a bevel.
    std::optional<double> miterReach(Point in, Point out) const
    {
        const double cosine = -dot(in, out);
        if (m_pen.join != ravenLineJoinMiter || cosine > kReversal)
            return std::nullopt;
        const double ratioSquared = std::max(2 / (1 - cosine), 1.0);
        if (std::sqrt(ratioSquared) > m_pen.miterLimit)
            return std::nullopt;
        return std::sqrt(ratioSquared - 1);
    }

    void addCircle(Point centre)
    {
        const Point across{m_radius, 0};
        const Point down{0, m_radius};
        m_outline.moveTo(centre + across);
        addHalfCircle(centre, across, down);
        addHalfCircle(centre, -across, -down);
        m_outline.close();
    }

    /// From `centre + from` by way of `centre + via` to `centre - from`.
    void addHalfCircle(Point centre, Point from, Point via)
    {
        addQuarterCircle(centre, from, via);
        addQuarterCircle(centre, via, -from);
    }

    void addQuarterCircle(Point centre, Point from, Point to)
    {
        m_outline.curveTo(centre + from + bezierCircle * to, centre + to + bezierCircle * from, centre + to);
    }

    Pen m_pen;
    double m_radius;
    RavenPath m_outline;
};

} // namespace

RavenPath outlineOfStroke(const RavenPath& path, const Pen& pen)
{
    Stroker stroker(pen);
    for (const auto [first, last, closed] : path.subpaths())
    {
        std::vector<Point> corners;
        std::unique_copy(path.pts().begin() + first, path.pts().begin() + last + 1, std::back_inserter(corners));
        stroker.addLine(corners, closed);
    }
    return std::move(stroker).result();
}

} // namespace raster
