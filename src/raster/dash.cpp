/*
 * Walks along the lines of a path while a cursor runs through the repeated list of dash and gap
 * lengths, and copies the stretches where the cursor is on. The starting cursor is worked out once
 * from the phase and restored for each subpath. The count of switches is not restored, so one
 * limit covers the whole path.
 */
#include "raster/dash.h"

#include "raster/raven_math.h"

#include <numeric>

namespace raster {
namespace {

constexpr int kMaxDashesAndGaps = 1 << 20;

/// A place in the endlessly repeated pattern.
struct DashCursor
{
    // Borrowed from the vector in cutIntoDashes(), which must outlive the cursor, and never empty,
    // since `left` reads the first entry.
    std::span<const double> lengths;
    size_t index = 0;
    bool on = true;
    double left = lengths[0]; ///< Of the current dash or gap.

    void next()
    {
        index = (index + 1) % lengths.size();
        on = !on;
        left = lengths[index];
    }
};

// With lengths 3 and 2, a phase of 9 or of -1 becomes 4: the dash of 3 is skipped, and the cursor
// stands 1 into the gap with 1 left.
DashCursor cursorAt(std::span<const double> lengths, double total, double phase)
{
    DashCursor cursor{lengths};
    phase = std::fmod(phase, total);
    if (phase < 0)
        phase += total;
    // An infinite phase turns into not-a-number in fmod and starts the pattern from its beginning.
    if (phase == 0 || !std::isfinite(phase))
        return cursor;
    // The count stops the loop after one round, should rounding leave the phase at the full total.
    for (size_t skipped = 0; skipped < lengths.size() && phase >= cursor.left; ++skipped)
    {
        phase -= cursor.left;
        cursor.next();
    }
    cursor.left = std::max(cursor.left - phase, 0.0);
    return cursor;
}

class Dasher
{
public:
    explicit Dasher(const DashCursor& start) : m_start(start), m_cursor(start) {}

    void beginSubpath()
    {
        m_cursor = m_start;
        m_dashBegun = false;
    }

    void follow(Point from, Point to)
    {
        double length = RavenMath::ravenDist(from.x, from.y, to.x, to.y);
        while (length > 0 && !exhausted())
        {
            const double step = std::min(length, m_cursor.left);
            // The last step lands on `to` itself, so rounding errors do not build up at corners.
            const Point reached = step == length ? to : from + step / length * (to - from);
            if (m_cursor.on)
                draw(from, reached);
            from = reached;
            length -= step;
            m_cursor.left -= step;
            // A dash of length 0 still draws, as a line of no length, before the switch. An
            // unfinished dash carries on around the corner into the next segment.
            if (m_cursor.left <= 0)
                switchDash();
        }
    }

    // Past the limit the dashes already made are dropped as well, so no half-dashed path gets out.
    RavenPath result() && { return exhausted() ? RavenPath{} : std::move(m_dashes); }

private:
    bool exhausted() const { return m_switches > kMaxDashesAndGaps; }

    void draw(Point from, Point to)
    {
        if (!m_dashBegun)
            m_dashes.moveTo(from);
        m_dashBegun = true;
        m_dashes.lineTo(to);
    }

    void switchDash()
    {
        m_cursor.next();
        m_dashBegun = false;
        ++m_switches;
    }

    DashCursor m_start;
    DashCursor m_cursor;
    bool m_dashBegun = false;
    int m_switches = 0;
    RavenPath m_dashes;
};

} // namespace

RavenPath cutIntoDashes(const RavenPath& path, std::vector<double> lengths, double phase)
{
    // The argument order matters: with 0.0 first, std::max returns 0 for a length that is not a
    // number.
    for (double& length : lengths)
        length = std::max(0.0, length);
    const double total = std::accumulate(lengths.begin(), lengths.end(), 0.0);
    // Also catches an empty list, which the cursor could not start on, and keeps 0 from being the
    // divisor in fmod.
    if (total == 0)
        return {};

    Dasher dasher(cursorAt(lengths, total, phase));
    for (const RavenPath::Subpath& subpath : path.subpaths())
    {
        dasher.beginSubpath();
        for (int i = subpath.first; i < subpath.last; ++i)
            dasher.follow(path.pts()[i], path.pts()[i + 1]);
    }
    return std::move(dasher).result();
}

} // namespace raster
