/// How each colour mode lays a pixel out in its row. The caller sees to it that x lies within the row.
#pragma once

#include "raster/types.h"

namespace raster {

inline constexpr size_t kBytesPerColorPixel = 3;

/// Without a halftone screen, a one-bit pixel is set from this grey on.
inline constexpr uint8_t kMidGray = 128;

constexpr uint8_t bitOfPixel(size_t x)
{
    return 0x80 >> (x % 8);
}

inline void writeBit(std::span<uint8_t> row, size_t x, bool set)
{
    row[x / 8] = set ? row[x / 8] | bitOfPixel(x) : row[x / 8] & ~bitOfPixel(x);
}

inline RavenColor readPixel(RavenColorMode mode, std::span<const uint8_t> row, size_t x)
{
    const size_t at = kBytesPerColorPixel * x;
    switch (mode)
    {
    case ravenModeMono1:
        return {static_cast<uint8_t>(row[x / 8] & bitOfPixel(x) ? 255 : 0)};
    case ravenModeMono8:
        return {row[x]};
    case ravenModeRGB8:
        return {row[at], row[at + 1], row[at + 2]};
    case ravenModeBGR8:
        return {row[at + 2], row[at + 1], row[at]};
    }
    return {};
}

inline void writePixel(RavenColorMode mode, std::span<uint8_t> row, size_t x, const RavenColor& color)
{
    const size_t at = kBytesPerColorPixel * x;
    switch (mode)
    {
    case ravenModeMono1:
        writeBit(row, x, color[0] >= kMidGray);
        break;
    case ravenModeMono8:
        row[x] = color[0];
        break;
    case ravenModeRGB8:
        std::ranges::copy(color.components, row.begin() + at);
        break;
    case ravenModeBGR8:
        std::ranges::reverse_copy(color.components, row.begin() + at);
        break;
    }
}

} // namespace raster
