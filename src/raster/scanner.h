/// Scan conversion: which pixels an edge list covers.
#pragma once

#include "raster/bitmap.h"
#include "raster/xpath.h"

namespace raster {

/// The columns that one edge occupies in one row.
struct RavenIntersect
{
    int x0;
    int x1;
    int count; ///< What the edge adds to the winding number: 1 or -1 where it crosses the row's top, else 0.
};

/// Coverage is generous: every pixel that an edge passes through is covered, and those between edges by the fill rule.
class RavenXPathScanner
{
public:
    /// Keeps nothing of `xPath`. Only the rows from `clipYMin` to `clipYMax` are looked at; if the edges reach over
    /// millions of those, or cross them many millions of times, std::length_error is thrown.
    RavenXPathScanner(const RavenXPath& xPath, bool eoA, int clipYMin, int clipYMax);

    /// The spans of a row, one for each call, disjoint and from left to right. Another row starts afresh.
    std::optional<PixelSpan> getNextSpan(int y);
    bool test(int x, int y) const;
    /// Whether every pixel from x0 to x1 is covered.
    bool testSpan(int x0, int x1, int y) const;

    PixelBox getBBox() const { return m_box; }
    /// The box of a supersampled edge list, in whole pixels.
    PixelBox getBBoxAA() const;
    /// From the leftmost to the rightmost pixel that an edge touches in this row.
    PixelSpan getSpanBounds(int y) const;
    /// Whether the row limits cut some of the edges off.
    bool hasPartialClip() const { return partialClip; }

    /// Draws pixel row y of a supersampled edge list into the buffer, and returns the pixels that may be covered.
    PixelSpan renderAALine(RavenBitmap& aaBuf, int y) const;
    /// Clears the sub-pixels of `pixels` in row y that this supersampled edge list does not cover.
    void clipAALine(RavenBitmap& aaBuf, PixelSpan pixels, int y) const;

private:
    /// How far a walk along a row has come.
    struct Cursor
    {
        int64_t interY;
        size_t interIdx = 0; ///< The next of the row's intersections.
        int interCount = 0;  ///< The winding number so far.
    };

    void computeIntersections(const RavenXPath& xPath);
    PixelSpan rowsOf(const RavenXPathSeg& seg) const;
    std::span<const RavenIntersect> row(int64_t y) const;
    std::optional<PixelSpan> advance(Cursor& cursor) const;
    bool isInside(int winding) const { return eo ? winding % 2 != 0 : winding != 0; }

    bool eo;
    PixelBox m_box{1, 1, 0, 0};
    bool partialClip = false;
    std::vector<RavenIntersect> allInter; ///< Row after row, each sorted by x0.
    std::vector<size_t> inter;            ///< One entry for each row of the box, and one for the end.
    Cursor m_cursor{0};
};

/// A scanner for the pixel rows `firstRow` to `lastRow`, supersampled with `antialias`. Nothing if the edge list is
/// spoiled or too much for a scanner.
std::optional<RavenXPathScanner> scanPixelRows(RavenXPath edges, bool eo, int firstRow, int lastRow, bool antialias);

} // namespace raster
