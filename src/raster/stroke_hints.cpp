#include "raster/stroke_hints.h"

namespace raster {
namespace {

/// Ties the points `first` to `last` to the two long sides of a segment.
void tieToSides(RavenPath& outline, const StrokedSegment& segment, int first, int last)
{
    outline.addStrokeAdjustHint(segment.left, segment.right, first, last);
}

/// Ties a segment to its own sides, along with its joins and the near end of the segment before it.
void tieBody(RavenPath& outline, std::span<const StrokedSegment> segments, size_t i, int lastPoint, bool fromStart)
{
    if (fromStart)
        return tieToSides(outline, segments[i], segments.front().first, lastPoint);
    const StrokedSegment& previous = segments[i - 1];
    tieToSides(outline, segments[i], previous.left + 1, previous.right);
    tieToSides(outline, segments[i], previous.join, lastPoint);
}

/// Where a closed line meets itself, each of the two segments holds the near end of the other.
void tieAcrossSeam(RavenPath& outline, const StrokedSegment& tail, const StrokedSegment& head)
{
    tieToSides(outline, tail, head.first, head.left);
    tieToSides(outline, tail, head.right + 1, head.right + 1);
    tieToSides(outline, head, tail.left + 1, tail.right);
    tieToSides(outline, head, tail.join, outline.length() - 1);
}

/// A cap's flat edge is snapped against the other end of its segment. `edge` is the first of its two points.
void tieCap(RavenPath& outline, int startEdge, int endEdge, int edge)
{
    outline.addStrokeAdjustHint(startEdge, endEdge, edge, edge + 1);
}

} // namespace

void addStrokeHints(RavenPath& outline, std::span<const StrokedSegment> segments, bool closed, LineCap cap)
{
    const StrokedSegment& head = segments.front();
    const StrokedSegment& tail = segments.back();
    const bool single = segments.size() == 1;
    const bool flatCaps = !closed && cap != ravenLineCapRound;
    // A projecting cap has one more point before its flat edge.
    const int lead = cap == ravenLineCapProjecting ? 1 : 0;
    const int startCap = head.first + lead;
    const int endCap = tail.left + 1 + lead;

    if (flatCaps)
        tieCap(outline, startCap, single ? endCap : head.left + 1, startCap);
    if (flatCaps && single)
        tieCap(outline, startCap, endCap, endCap);

    for (size_t i = 0; i + 1 < segments.size(); ++i)
    {
        const StrokedSegment& next = segments[i + 1];
        tieBody(outline, segments, i, next.left, i == 0);
        tieToSides(outline, segments[i], next.right + 1, next.right + 1);
    }
    tieBody(outline, segments, segments.size() - 1, outline.length() - 1, segments.size() <= 2);

    if (closed)
        tieAcrossSeam(outline, tail, head);
    if (flatCaps && !single)
        tieCap(outline, tail.left - 1, endCap, endCap);
}

} // namespace raster
