/// Resizes images and masks with a box filter, and flips bitmaps.
#pragma once

#include "raster/bitmap.h"
#include "raster/color_ptr.h"
#include "raster/raven_math.h"

#include <functional>

namespace raster {

/// Fills in the next row of an image, from the top down: its components, with colours as R, G, B, and its alpha values,
/// which are empty for an image without alpha. The result is ignored.
using RavenImageSource = std::function<bool(RavenColorPtr components, std::span<uint8_t> alphas)>;

/// Fills in the next row of a mask: 1 where it paints, 0 where it does not.
using RavenImageMaskSource = std::function<bool(RavenColorPtr row)>;

/// Each direction shrinks by averaging or grows by repeating. A one-bit image gets only its alpha scaled. Throws
/// std::invalid_argument for a size below 1 or too few components, std::length_error for one too large to hold.
RavenBitmap scaleImage(const RavenImageSource& src, RavenColorMode srcMode, int nComps, bool srcAlpha, int srcWidth,
                       int srcHeight, int scaledWidth, int scaledHeight);

/// Gives a grey bitmap of coverages, 255 where all is painted. Throws like scaleImage.
RavenBitmap scaleMask(const RavenImageMaskSource& src, int srcWidth, int srcHeight, int scaledWidth, int scaledHeight);

/// The same into a bitmap that is already there, which gives the scaled size, the mode and whether there is alpha.
/// That of a mask must be grey and without alpha, else std::invalid_argument is thrown.
void scaleImageInto(const RavenImageSource& src, int nComps, int srcWidth, int srcHeight, RavenBitmap& dest);
void scaleMaskInto(const RavenImageMaskSource& src, int srcWidth, int srcHeight, RavenBitmap& dest);

/// By direction, d for down and u for up. The sizes tell the direction, so one routine serves all four.
inline constexpr auto scaleImageYdXd = scaleImageInto;
inline constexpr auto scaleImageYdXu = scaleImageInto;
inline constexpr auto scaleImageYuXd = scaleImageInto;
inline constexpr auto scaleImageYuXu = scaleImageInto;
inline constexpr auto scaleMaskYdXd = scaleMaskInto;
inline constexpr auto scaleMaskYdXu = scaleMaskInto;
inline constexpr auto scaleMaskYuXd = scaleMaskInto;
inline constexpr auto scaleMaskYuXu = scaleMaskInto;

/// Turns the top left `width` by `height` pixels upside down, alpha included. Throws std::out_of_range if the bitmap is
/// smaller than that.
void vertFlipImage(RavenBitmap& img, int width, int height, int nComps);

/// The first pixel of an image whose edge lies at x, and the pixel after its last. Glyphs round to the nearest instead.
inline int imgCoordMungeLower(double x)
{
    return RavenMath::ravenFloor(x);
}
inline int imgCoordMungeUpper(double x)
{
    return truncateToInt(std::floor(x) + 1);
}
inline int glyphCoord(double x)
{
    return truncateToInt(std::ceil(x + 0.5) - 1);
}
inline int imgCoordMungeLowerC(double x, bool glyphMode)
{
    return glyphMode ? glyphCoord(x) : imgCoordMungeLower(x);
}
inline int imgCoordMungeUpperC(double x, bool glyphMode)
{
    return glyphMode ? glyphCoord(x) : imgCoordMungeUpper(x);
}

} // namespace raster
