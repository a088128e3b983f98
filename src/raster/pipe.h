/// The pixel pipeline's record of where it stands and what it paints with.
#pragma once

#include "raster/pattern.h"

namespace raster {

class Raven;
struct RavenPipe;

/// Handles the columns from `begin` up to but not including `end` of the pipe's row, all within the bitmap.
using PipeFunc = void (*)(Raven& engine, const RavenPipe& pipe, int begin, int end);

/// Prepared by Raven::pipeInit. Between pixels a caller may change `cSrc` and `shape`.
struct RavenPipe
{
    int x = 0;
    int y = 0;
    const RavenPattern* pattern = nullptr; ///< Kept only if it is not static; it then takes the place of `cSrc`.
    RavenColor cSrc;
    uint8_t aInput = 0;
    bool usesShape = false;
    uint8_t shape = 0; ///< How much of the pixel is covered.
    bool noTransparency = false;
    bool nonIsolatedGroup = false; ///< The source is such a group, and still holds its backdrop.
    PipeFunc run = nullptr;
};

} // namespace raster
