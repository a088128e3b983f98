// The operations on whole bitmaps and on rectangles of them.
#include "raster/pixel_format.h"
#include "raster/raven.h"

namespace raster {
namespace {

/// One direction of a copy between two bitmaps.
struct Stretch
{
    int source = 0;
    int dest = 0;
    int length = 0;
};

/// As much of a stretch as lies within both bitmaps.
Stretch trimmed(int64_t source, int64_t dest, int64_t length, int sourceLast, int destLast)
{
    const int64_t skip = std::max<int64_t>({0, -source, -dest});
    const int64_t end = std::min({length, sourceLast + 1 - source, destLast + 1 - dest});
    if (skip >= end)
        return {};
    return {static_cast<int>(source + skip), static_cast<int>(dest + skip), static_cast<int>(end - skip)};
}

/// Calls `visit(xSrc, ySrc, xDest, yDest)` for each pixel of the rectangle that both bitmaps have, in row order.
template <typename Visit>
void forSharedPixels(const RavenBitmap& src, const RavenBitmap& dest, Stretch across, Stretch down, Visit visit)
{
    across = trimmed(across.source, across.dest, across.length, src.bounds().xMax, dest.bounds().xMax);
    down = trimmed(down.source, down.dest, down.length, src.bounds().yMax, dest.bounds().yMax);
    for (int y = 0; y < down.length; ++y)
    {
        for (int x = 0; x < across.length; ++x)
            visit(across.source + x, down.source + y, across.dest + x, down.dest + y);
    }
}

/// The byte that makes up the whole of a bitmap of this colour, if one does.
std::optional<uint8_t> uniformByte(RavenColorMode mode, const RavenColor& color)
{
    if (mode == ravenModeMono1)
        return color[0] >= kMidGray ? 0xFF : 0;
    if (mode == ravenModeMono8 || (color[0] == color[1] && color[1] == color[2]))
        return color[0];
    return std::nullopt;
}

} // namespace

void Raven::clear(const RavenColor& color, uint8_t alpha)
{
    if (!bitmap.contains(0, 0))
        return;
    if (const auto byte = uniformByte(bitmap.getMode(), color))
    {
        std::ranges::fill(bitmap.getDataPtr(), *byte);
    }
    else
    {
        for (int y = 0; y < bitmap.getHeight(); ++y)
        {
            for (int x = 0; x < bitmap.getWidth(); ++x)
                writePixel(bitmap.getMode(), bitmap.row(y), x, color);
        }
    }
    std::ranges::fill(bitmap.getAlphaPtr(), alpha);
    updateModX(0);
    updateModY(0);
    updateModX(bitmap.getWidth() - 1);
    updateModY(bitmap.getHeight() - 1);
}

RavenError Raven::composite(const RavenBitmap& src, int xSrc, int ySrc, int xDest, int yDest, int w, int h, bool noClip,
                            bool nonIsolated)
{
    if (src.getMode() != bitmap.getMode())
        return ravenErrModeMismatch;
    RavenPipe pipe;
    pipeInit(pipe, xDest, yDest, nullptr, {}, fractionToByte(state.fillAlpha), src.hasAlpha(), nonIsolated);
    forSharedPixels(src, bitmap, {xSrc, xDest, w}, {ySrc, yDest, h}, [&](int fromX, int fromY, int x, int y) {
        src.getPixel(fromX, fromY, pipe.cSrc);
        if (src.hasAlpha())
            pipe.shape = src.getAlpha(fromX, fromY);
        drawPixel(pipe, x, y, noClip);
    });
    return ravenOk;
}

RavenError Raven::blitTransparent(const RavenBitmap& src, int xSrc, int ySrc, int xDest, int yDest, int w, int h)
{
    const RavenColorMode mode = bitmap.getMode();
    if (src.getMode() != mode)
        return ravenErrModeMismatch;
    forSharedPixels(src, bitmap, {xSrc, xDest, w}, {ySrc, yDest, h}, [&](int fromX, int fromY, int x, int y) {
        writePixel(mode, bitmap.row(y), x, readPixel(mode, src.row(fromY), fromX));
        if (bitmap.hasAlpha())
            bitmap.alphaRow(y)[x] = 0;
    });
    return ravenOk;
}

void Raven::compositeBackground(const RavenColorPtr& color)
{
    if (bitmap.getAlphaPtr().empty())
        return;
    const RavenColorMode mode = bitmap.getMode();
    RavenColor background;
    for (int i = 0; i < componentCount(mode); ++i)
        background[i] = color[i];
    if (mode == ravenModeBGR8)
        std::ranges::reverse(background.components);

    for (int y = 0; y < bitmap.getHeight(); ++y)
    {
        for (int x = 0; x < bitmap.getWidth(); ++x)
        {
            const int alpha = bitmap.getAlpha(x, y);
            RavenColor pixel = readPixel(mode, bitmap.row(y), x);
            for (int i = 0; i < componentCount(mode); ++i)
                pixel[i] = RavenMath::div255((kOpaque - alpha) * background[i] + alpha * pixel[i]);
            writePixel(mode, bitmap.row(y), x, pixel);
        }
    }
    std::ranges::fill(bitmap.getAlphaPtr(), kOpaque);
}

} // namespace raster
