#include "raster/scanner.h"

#include "raster/aa_buffer.h"
#include "raster/raven_math.h"

#include <numeric>

namespace raster {
namespace {

constexpr int64_t kMaxRows = 1 << 22;
constexpr int64_t kMaxIntersections = 1 << 24;

/// Stops short of the ends of the int range, so that a neighbouring pixel can always be named.
int pixelOf(double coordinate)
{
    constexpr int kLimit = kMaxCoordinate * ravenAASize;
    return std::clamp(RavenMath::ravenFloor(coordinate), -kLimit, kLimit);
}

PixelBox pixelBounds(const std::vector<RavenXPathSeg>& segs)
{
    Box box = Box::at(segs.front().start());
    for (const RavenXPathSeg& seg : segs)
    {
        box.include(seg.start());
        box.include(seg.end());
    }
    return {pixelOf(box.xMin), pixelOf(box.yMin), pixelOf(box.xMax), pixelOf(box.yMax)};
}

/// The column in which an edge that is not horizontal reaches height y, or in which it ends before that.
int columnAt(const RavenXPathSeg& seg, double y)
{
    // The slope of an all but horizontal edge may be infinite, and must not be multiplied by zero.
    const double x = y == seg.y0 ? seg.x0 : seg.x0 + (y - seg.y0) * seg.dxdy;
    return pixelOf(std::clamp(x, std::min(seg.x0, seg.x1), std::max(seg.x0, seg.x1)));
}

RavenIntersect intersect(const RavenXPathSeg& seg, int y)
{
    const bool horizontal = seg.flags & RavenXPath::ravenXPathHoriz;
    const int enters = horizontal ? pixelOf(seg.x0) : columnAt(seg, y);
    const int leaves = horizontal ? pixelOf(seg.x1) : columnAt(seg, y + 1);
    const bool crossesTop = seg.top() <= y && y < seg.bottom();
    const int direction = seg.flags & RavenXPath::ravenXPathFlip ? 1 : -1;
    return {std::min(enters, leaves), std::max(enters, leaves), crossesTop ? direction : 0};
}

} // namespace

RavenXPathScanner::RavenXPathScanner(const RavenXPath& xPath, bool eoA, int clipYMin, int clipYMax) : eo(eoA)
{
    if (xPath.length() == 0)
        return;
    m_box = pixelBounds(xPath.segs());
    partialClip = clipYMin > m_box.yMin || clipYMax < m_box.yMax;
    m_box.yMin = std::max(m_box.yMin, clipYMin);
    m_box.yMax = std::min(m_box.yMax, clipYMax);
    if (m_box.yMin <= m_box.yMax)
        computeIntersections(xPath);
}

void RavenXPathScanner::computeIntersections(const RavenXPath& xPath)
{
    const int64_t rows = int64_t{m_box.yMax} - m_box.yMin + 1;
    int64_t intersections = 0;
    for (const RavenXPathSeg& seg : xPath.segs())
    {
        const auto [first, last] = rowsOf(seg);
        intersections += std::max<int64_t>(int64_t{last} - first + 1, 0);
    }
    if (rows > kMaxRows || intersections > kMaxIntersections)
        throw std::length_error("The path is too large to scan.");

    // Each entry first counts its row's intersections, then marks the row's end, and falls to the row's start as the
    // row is filled from the back.
    inter.resize(rows + 1);
    for (const RavenXPathSeg& seg : xPath.segs())
    {
        const auto [first, last] = rowsOf(seg);
        for (int y = first; y <= last; ++y)
            ++inter[y - m_box.yMin];
    }
    std::partial_sum(inter.begin(), inter.end(), inter.begin());
    allInter.resize(intersections);
    for (const RavenXPathSeg& seg : xPath.segs())
    {
        const auto [first, last] = rowsOf(seg);
        for (int y = first; y <= last; ++y)
            allInter[--inter[y - m_box.yMin]] = intersect(seg, y);
    }

    const auto all = allInter.begin();
    for (int64_t i = 0; i < rows; ++i)
        std::ranges::sort(all + inter[i], all + inter[i + 1], {}, &RavenIntersect::x0);
}

PixelSpan RavenXPathScanner::rowsOf(const RavenXPathSeg& seg) const
{
    return PixelSpan{pixelOf(seg.top()), pixelOf(seg.bottom())}.within(m_box.yMin, m_box.yMax);
}

std::span<const RavenIntersect> RavenXPathScanner::row(int64_t y) const
{
    if (y < m_box.yMin || y > m_box.yMax)
        return {};
    const size_t start = inter[y - m_box.yMin];
    return std::span(allInter).subspan(start, inter[y - m_box.yMin + 1] - start);
}

std::optional<PixelSpan> RavenXPathScanner::advance(Cursor& cursor) const
{
    const auto edges = row(cursor.interY);
    if (cursor.interIdx >= edges.size())
        return std::nullopt;
    PixelSpan span{edges[cursor.interIdx].x0, edges[cursor.interIdx].x1};
    do
    {
        span.x1 = std::max(span.x1, edges[cursor.interIdx].x1);
        cursor.interCount += edges[cursor.interIdx].count;
        ++cursor.interIdx;
    } while (cursor.interIdx < edges.size() && (edges[cursor.interIdx].x0 <= span.x1 || isInside(cursor.interCount)));
    return span;
}

std::optional<PixelSpan> RavenXPathScanner::getNextSpan(int y)
{
    if (y < m_box.yMin || y > m_box.yMax)
        return std::nullopt;
    if (m_cursor.interY != y)
        m_cursor = {y};
    return advance(m_cursor);
}

bool RavenXPathScanner::test(int x, int y) const
{
    int winding = 0;
    for (const RavenIntersect& edge : row(y))
    {
        if (edge.x0 > x)
            break;
        if (x <= edge.x1)
            return true;
        winding += edge.count;
    }
    return isInside(winding);
}

bool RavenXPathScanner::testSpan(int x0, int x1, int y) const
{
    int unproven = x0;
    Cursor cursor{y};
    while (const auto span = advance(cursor))
    {
        if (span->x0 > unproven)
            return false;
        unproven = std::max(unproven, span->x1 + 1);
        if (unproven > x1)
            return true;
    }
    return false;
}

PixelBox RavenXPathScanner::getBBoxAA() const
{
    return {m_box.xMin / ravenAASize, m_box.yMin / ravenAASize, m_box.xMax / ravenAASize, m_box.yMax / ravenAASize};
}

PixelSpan RavenXPathScanner::getSpanBounds(int y) const
{
    const auto edges = row(y);
    if (edges.empty())
        return {m_box.xMax + 1, m_box.xMax};
    return {edges.front().x0, std::ranges::max(edges, {}, &RavenIntersect::x1).x1};
}

PixelSpan RavenXPathScanner::renderAALine(RavenBitmap& aaBuf, int y) const
{
    std::ranges::fill(aaBuf.getDataPtr(), 0);
    PixelSpan reach{aaBuf.getWidth(), -1};
    for (int subRow = 0; subRow < ravenAASize; ++subRow)
    {
        Cursor cursor{toSubPixel(y) + subRow};
        while (const auto span = advance(cursor))
        {
            const PixelSpan shown = span->within(0, aaBuf.getWidth() - 1);
            fillSubPixels(aaBuf, subRow, shown.x0, shown.x1 + 1, true);
            reach = {std::min(reach.x0, shown.x0), std::max(reach.x1, shown.x1)};
        }
    }
    return {reach.x0 / ravenAASize, reach.x1 / ravenAASize};
}

void RavenXPathScanner::clipAALine(RavenBitmap& aaBuf, PixelSpan pixels, int y) const
{
    const int64_t end = toSubPixel(pixels.x1) + ravenAASize;
    for (int subRow = 0; subRow < ravenAASize; ++subRow)
    {
        int64_t gapStart = toSubPixel(pixels.x0);
        Cursor cursor{toSubPixel(y) + subRow};
        while (const auto span = advance(cursor))
        {
            fillSubPixels(aaBuf, subRow, gapStart, std::min<int64_t>(span->x0, end), false);
            gapStart = std::max<int64_t>(gapStart, span->x1 + 1);
        }
        fillSubPixels(aaBuf, subRow, gapStart, end, false);
    }
}

std::optional<RavenXPathScanner> scanPixelRows(RavenXPath edges, bool eo, int firstRow, int lastRow, bool antialias)
{
    if (edges.isSpoiled())
        return std::nullopt;
    if (antialias)
        edges.aaScale();
    edges.sort();
    const double scale = antialias ? ravenAASize : 1;
    try
    {
        return RavenXPathScanner(edges, eo, truncateToInt(firstRow * scale),
                                 truncateToInt((lastRow + 1.0) * scale - 1));
    }
    catch (const std::length_error&)
    {
        return std::nullopt;
    }
}

} // namespace raster
