#include "raster/clip.h"

#include "raster/aa_buffer.h"
#include "raster/raven_math.h"

namespace raster {
namespace {

Box emptyBoxAt(double x, double y)
{
    return {x, y, x - 1, y - 1};
}

Box boxBetween(double x0, double y0, double x1, double y1)
{
    if (std::isunordered(x0, x1) || std::isunordered(y0, y1))
        return emptyBoxAt(0, 0);
    const auto limit = [](double value) { return std::clamp<double>(value, -kMaxCoordinate, kMaxCoordinate); };
    Box box = Box::at({limit(x0), limit(y0)});
    box.include({limit(x1), limit(y1)});
    return box;
}

/// Four edges end to end, in turn vertical and horizontal.
bool isUprightRectangle(const std::vector<RavenXPathSeg>& segs)
{
    constexpr size_t kSides = 4;
    const auto alternates = [&](uint32_t even, uint32_t odd) {
        for (size_t i = 0; i < kSides; ++i)
        {
            if (!(segs[i].flags & (i % 2 == 0 ? even : odd)) || segs[i].end() != segs[(i + 1) % kSides].start())
                return false;
        }
        return true;
    };
    return segs.size() == kSides && (alternates(RavenXPath::ravenXPathVert, RavenXPath::ravenXPathHoriz) ||
                                     alternates(RavenXPath::ravenXPathHoriz, RavenXPath::ravenXPathVert));
}

void clearColumns(RavenBitmap& aaBuf, int64_t begin, int64_t end)
{
    for (int subRow = 0; subRow < ravenAASize; ++subRow)
        fillSubPixels(aaBuf, subRow, begin, end, false);
}

} // namespace

RavenClip::RavenClip(double x0, double y0, double x1, double y1, bool antialias) : m_scale(antialias ? ravenAASize : 1)
{
    resetToRect(x0, y0, x1, y1);
}

void RavenClip::resetToRect(double x0, double y0, double x1, double y1)
{
    scanners.clear();
    setBox(boxBetween(x0, y0, x1, y1));
}

RavenError RavenClip::clipToRect(double x0, double y0, double x1, double y1)
{
    Box box = m_box;
    box.intersect(boxBetween(x0, y0, x1, y1));
    setBox(box);
    return ravenOk;
}

RavenError RavenClip::clipToPath(const RavenPath& path, const Matrix& matrix, double flatness, bool eo)
{
    RavenXPath edges(path, matrix, flatness, true);
    const auto& segs = edges.segs();
    if (isUprightRectangle(segs))
        return clipToRect(segs[0].x0, segs[0].y0, segs[2].x0, segs[2].y0);

    const bool hasEdges = !segs.empty();
    auto scanner = scanPixelRows(std::move(edges), eo, m_pixels.yMin, m_pixels.yMax, m_scale > 1);
    if (!scanner || !hasEdges)
    {
        setBox(emptyBoxAt(m_box.xMin, m_box.yMin));
        return scanner ? ravenOk : ravenErrBogusPath;
    }
    scanners.push_back(std::move(*scanner));
    return ravenOk;
}

bool RavenClip::test(int x, int y) const
{
    if (x < m_pixels.xMin || x > m_pixels.xMax || y < m_pixels.yMin || y > m_pixels.yMax || isCrossed())
        return false;
    return std::ranges::all_of(scanners, [&](const auto& path) { return path.test(x * m_scale, y * m_scale); });
}

RavenClipResult RavenClip::testRect(int rectXMin, int rectYMin, int rectXMax, int rectYMax) const
{
    const RavenClipResult result = testAgainstBox({rectXMin, rectYMin, rectXMax, rectYMax});
    return result == ravenClipAllInside && !scanners.empty() ? ravenClipPartial : result;
}

RavenClipResult RavenClip::testSpan(int spanXMin, int spanXMax, int spanY) const
{
    const RavenClipResult result = testAgainstBox({spanXMin, spanY, spanXMax, spanY});
    if (result != ravenClipAllInside)
        return result;
    const auto coversSpan = [&](const RavenXPathScanner& path) {
        return path.testSpan(spanXMin * m_scale, (spanXMax + 1) * m_scale - 1, spanY * m_scale);
    };
    return std::ranges::all_of(scanners, coversSpan) ? ravenClipAllInside : ravenClipPartial;
}

PixelSpan RavenClip::clipAALine(RavenBitmap& aaBuf, PixelSpan pixels, int y) const
{
    const int64_t begin = toSubPixel(pixels.x0);
    const int64_t end = toSubPixel(pixels.x1) + ravenAASize;
    if (isCrossed())
    {
        clearColumns(aaBuf, begin, end);
        return {};
    }

    clearColumns(aaBuf, begin, RavenMath::ravenFloor(m_box.xMin * ravenAASize));
    clearColumns(aaBuf, RavenMath::ravenFloor(m_box.xMax * ravenAASize) + 1, end);
    pixels = pixels.within(m_pixels.xMin, RavenMath::ravenFloor(m_box.xMax));
    for (const RavenXPathScanner& path : scanners)
        path.clipAALine(aaBuf, pixels, y);
    return pixels;
}

void RavenClip::setBox(const Box& box)
{
    m_box = box;
    m_pixels = {RavenMath::ravenFloor(box.xMin), RavenMath::ravenFloor(box.yMin), RavenMath::ravenCeil(box.xMax) - 1,
                RavenMath::ravenCeil(box.yMax) - 1};
}

RavenClipResult RavenClip::testAgainstBox(const PixelBox& block) const
{
    const double right = block.xMax + 1.0;
    const double bottom = block.yMax + 1.0;
    if (right <= m_box.xMin || block.xMin >= m_box.xMax || bottom <= m_box.yMin || block.yMin >= m_box.yMax)
        return ravenClipAllOutside;
    if (block.xMin >= m_box.xMin && right <= m_box.xMax && block.yMin >= m_box.yMin && bottom <= m_box.yMax)
        return ravenClipAllInside;
    return ravenClipPartial;
}

} // namespace raster
