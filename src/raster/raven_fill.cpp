// From a path to spans, and from spans to the pixel pipeline.
#include "raster/raven.h"
#include "raster/stroke_adjust.h"

namespace raster {
namespace {

/// The shape of a pixel with this many covered sub-pixels.
uint8_t aaGamma(int covered)
{
    static const auto table = [] {
        std::array<uint8_t, kSubPixelsPerPixel + 1> shapes{};
        for (int i = 0; i <= kSubPixelsPerPixel; ++i)
            shapes[i] = fractionToByte(std::pow(static_cast<double>(i) / kSubPixelsPerPixel, Raven::ravenAAGamma));
        return shapes;
    }();
    return table[covered];
}

RavenXPath edgesToFill(const RavenPath& path, const RavenState& state)
{
    if (state.strokeAdjust)
        return {withQuadrilateralHints(path), state.matrix, state.flatness, true};
    return {path, state.matrix, state.flatness, true};
}

} // namespace

RavenError Raven::fill(const RavenPath& path, bool eo)
{
    return fillWithPattern(path, eo, *state.fillPattern, state.fillAlpha);
}

RavenError Raven::fillWithPattern(const RavenPath& path, bool eo, const RavenPattern& pattern, double alpha)
{
    if (path.length() == 0)
        return ravenErrEmptyPath;
    if (pathAllOutside(path))
    {
        opClipRes = ravenClipAllOutside;
        return ravenOk;
    }

    const bool antialias = m_aaBuf && !inShading;
    const int firstRow = std::max(state.clip.getYMinI(), 0);
    const int lastRow = std::min(state.clip.getYMaxI(), bitmap.bounds().yMax);
    auto scanner = scanPixelRows(edgesToFill(path, state), eo, firstRow, lastRow, antialias);
    if (!scanner)
        return ravenErrBogusPath;

    const PixelBox box = antialias ? scanner->getBBoxAA() : scanner->getBBox();
    opClipRes = state.clip.testRect(box.xMin, box.yMin, box.xMax, box.yMax);
    if (opClipRes == ravenClipAllOutside)
        return ravenOk;
    if (scanner->hasPartialClip())
        opClipRes = ravenClipPartial;

    RavenPipe pipe;
    pipeInit(pipe, 0, box.yMin, &pattern, {}, fractionToByte(alpha), antialias, false);
    for (int y = box.yMin; y <= box.yMax; ++y)
    {
        if (antialias)
            fillAARow(pipe, *scanner, y, opClipRes == ravenClipAllInside);
        else
            fillRow(pipe, *scanner, y, opClipRes == ravenClipAllInside);
    }
    return ravenOk;
}

bool Raven::pathAllOutside(const RavenPath& path) const
{
    if (path.length() == 0)
        return true;
    Box box = Box::at(path.pts().front());
    for (const Point point : path.pts())
        box.include(point);
    box = box.transformed(state.matrix);
    return state.clip.testRect(RavenMath::ravenFloor(box.xMin), RavenMath::ravenFloor(box.yMin),
                               RavenMath::ravenFloor(box.xMax), RavenMath::ravenFloor(box.yMax)) == ravenClipAllOutside;
}

void Raven::fillRow(RavenPipe& pipe, RavenXPathScanner& scanner, int y, bool noClip)
{
    while (const auto covered = scanner.getNextSpan(y))
    {
        const PixelSpan span = visibleColumns(*covered);
        if (!span.empty())
            drawSpan(pipe, span.x0, span.x1, y,
                     noClip || state.clip.testSpan(span.x0, span.x1, y) == ravenClipAllInside);
    }
}

void Raven::fillAARow(RavenPipe& pipe, const RavenXPathScanner& scanner, int y, bool noClip)
{
    aaBufY.reset();
    PixelSpan span = scanner.renderAALine(aaBuf(), y);
    if (!noClip)
        span = state.clip.clipAALine(aaBuf(), span, y);
    drawAALine(pipe, span.x0, span.x1, y);
}

void Raven::drawSpan(RavenPipe& pipe, int x0, int x1, int y, bool noClip)
{
    if (!noClip)
    {
        const PixelSpan span = visibleColumns({x0, x1});
        for (int x = span.x0; x <= span.x1; ++x)
            drawPixel(pipe, x, y, false);
        return;
    }
    pipeSetXY(pipe, x0, y);
    pipeRun(pipe, int64_t{x1} - x0 + 1);
    updateModX(x0);
    updateModX(x1);
    updateModY(y);
}

void Raven::drawPixel(RavenPipe& pipe, int x, int y, bool noClip)
{
    if (noClip || state.clip.test(x, y))
        drawSpan(pipe, x, x, y, true);
}

void Raven::drawAALine(RavenPipe& pipe, int x0, int x1, int y)
{
    const RavenBitmap& coverage = aaBuf();
    const PixelSpan span = PixelSpan{x0, x1}.within(0, bitmap.bounds().xMax);
    for (int x = span.x0; x <= span.x1; ++x)
    {
        if (const int covered = countSubPixels(coverage, x))
        {
            pipe.shape = aaGamma(covered);
            drawPixel(pipe, x, y, true);
        }
    }
}

void Raven::drawAAPixel(RavenPipe& pipe, int x, int y)
{
    RavenBitmap& coverage = aaBuf();
    if (!bitmap.contains(x, y) || y < state.clip.getYMinI() || y > state.clip.getYMaxI())
        return;
    if (aaBufY != y)
    {
        std::ranges::fill(coverage.getDataPtr(), 0xFF);
        state.clip.clipAALine(coverage, {0, bitmap.getWidth() - 1}, y);
        aaBufY = y;
    }
    if (const int covered = countSubPixels(coverage, x))
    {
        pipe.shape = RavenMath::div255(aaGamma(covered) * pipe.shape);
        drawPixel(pipe, x, y, true);
    }
}

PixelSpan Raven::visibleColumns(PixelSpan span) const
{
    return span.within(state.clip.getXMinI(), state.clip.getXMaxI()).within(0, bitmap.bounds().xMax);
}

RavenBitmap& Raven::aaBuf()
{
    if (!m_aaBuf)
        throw std::logic_error("This engine was made without anti-aliasing.");
    return *m_aaBuf;
}

} // namespace raster
