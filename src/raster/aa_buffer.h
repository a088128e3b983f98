/// The anti-aliasing buffer: one line of pixels as ravenAASize rows of one-bit sub-pixels.
#pragma once

#include "raster/bitmap.h"

namespace raster {

inline constexpr int kSubPixelsPerPixel = ravenAASize * ravenAASize;

RavenBitmap makeAABuffer(int pixels);

/// Sets or clears the sub-pixels from `begin` up to but not including `end`, as far as the buffer has them.
void fillSubPixels(RavenBitmap& aaBuf, int subRow, int64_t begin, int64_t end, bool covered);

/// How many sub-pixels of pixel x are set; none outside the buffer.
int countSubPixels(const RavenBitmap& aaBuf, int x);

/// The first sub-pixel of a pixel, across or down.
constexpr int64_t toSubPixel(int64_t pixel)
{
    return pixel * ravenAASize;
}

} // namespace raster
