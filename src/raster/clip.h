/// The region outside which nothing is drawn: a rectangle, cut further by any number of paths.
#pragma once

#include "raster/scanner.h"

namespace raster {

enum class RavenClipResult
{
    ravenClipAllInside,
    ravenClipAllOutside,
    ravenClipPartial
};
using enum RavenClipResult;

/// Rectangles are given by two opposite corners in any order. They end at kMaxCoordinate, and one with a corner that
/// is not a number is empty.
class RavenClip
{
public:
    RavenClip(double x0, double y0, double x1, double y1, bool antialias);
    RavenClip copy() const { return *this; }

    /// Drops the paths. The only way to widen a clip.
    void resetToRect(double x0, double y0, double x1, double y1);
    RavenError clipToRect(double x0, double y0, double x1, double y1);
    /// A path without edges leaves nothing inside. So does one that is too intricate to scan or has a point that is
    /// huge, infinite or not a number, which also gives ravenErrBogusPath.
    RavenError clipToPath(const RavenPath& path, const Matrix& matrix, double flatness, bool eo);

    bool test(int x, int y) const;
    /// Judges by the rectangle alone: once there is a path, no block is all inside.
    RavenClipResult testRect(int rectXMin, int rectYMin, int rectXMax, int rectYMax) const;
    /// A path can make a span partial, but never all outside.
    RavenClipResult testSpan(int spanXMin, int spanXMax, int spanY) const;
    /// Clears the sub-pixels of `pixels` that are clipped away, and returns the pixels still worth looking at. The
    /// column of sub-pixels in which the right edge falls counts as inside.
    PixelSpan clipAALine(RavenBitmap& aaBuf, PixelSpan pixels, int y) const;

    double getXMin() const { return m_box.xMin; }
    double getYMin() const { return m_box.yMin; }
    double getXMax() const { return m_box.xMax; }
    double getYMax() const { return m_box.yMax; }
    /// The first and last pixels that the rectangle touches.
    int getXMinI() const { return m_pixels.xMin; }
    int getYMinI() const { return m_pixels.yMin; }
    int getXMaxI() const { return m_pixels.xMax; }
    int getYMaxI() const { return m_pixels.yMax; }
    int getNumPaths() const { return static_cast<int>(scanners.size()); }

private:
    void setBox(const Box& box);
    bool isCrossed() const { return m_box.xMin > m_box.xMax || m_box.yMin > m_box.yMax; }
    RavenClipResult testAgainstBox(const PixelBox& block) const;

    int m_scale; ///< Units of the paths to a pixel: ravenAASize with anti-aliasing, else 1.
    Box m_box;
    PixelBox m_pixels;
    std::vector<RavenXPathScanner> scanners;
};

} // namespace raster
