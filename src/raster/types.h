/// Result codes, pixel formats, line styles and the colour value of the raster engine.
#pragma once

#include <algorithm>
#include <array>
#include <cstdint>
#include <ranges>
#include <span>
#include <stdexcept>

namespace raster {

enum class RavenError
{
    ravenOk,
    ravenErrNoCurPt,
    ravenErrEmptyPath,
    ravenErrBogusPath,
    ravenErrNoSave,
    ravenErrOpenFile,
    ravenErrNoGlyph,
    ravenErrModeMismatch,
    ravenErrSingularMatrix
};
using enum RavenError;

enum class RavenColorMode
{
    ravenModeMono1, ///< Eight pixels to a byte, the leftmost in the top bit.
    ravenModeMono8,
    ravenModeRGB8,
    ravenModeBGR8
};
using enum RavenColorMode;

enum class LineCap
{
    ravenLineCapButt,
    ravenLineCapRound,
    ravenLineCapProjecting
};
using enum LineCap;

enum class LineJoin
{
    ravenLineJoinMiter,
    ravenLineJoinRound,
    ravenLineJoinBevel
};
using enum LineJoin;

/// Anti-aliasing looks at this many sub-pixels across and down each pixel.
inline constexpr int ravenAASize = 4;

inline constexpr uint8_t kOpaque = 255;

inline constexpr std::array<int, 4> ravenColorModeNComps{1, 1, 3, 3};

constexpr int componentCount(RavenColorMode mode)
{
    return ravenColorModeNComps.at(static_cast<size_t>(mode));
}

/// R, G and B in this order, whatever the bitmap's byte order. Grey modes use the first component only.
struct RavenColor
{
    static constexpr int ravenMaxColorComps = 3;

    std::array<uint8_t, ravenMaxColorComps> components{};

    uint8_t& operator[](int i) { return components.at(i); }
    uint8_t operator[](int i) const { return components.at(i); }
    std::span<uint8_t> getPtr() { return components; }

    friend bool operator==(const RavenColor&, const RavenColor&) = default;
};

struct RavenTypes
{
    static void ravenColorCopy(RavenColor& dest, const RavenColor& src) { dest = src; }

    /// Sets `count` entries from `offset` on, or throws std::out_of_range and sets none.
    template <std::ranges::random_access_range Array>
    static void MemSet(Array&& array, int offset, std::ranges::range_value_t<Array> value, int count)
    {
        if (count <= 0)
            return;
        if (offset < 0 || int64_t{offset} + count > std::ranges::ssize(array))
            throw std::out_of_range("The range to fill lies outside the array.");
        std::fill_n(std::ranges::begin(array) + offset, count, value);
    }
};

} // namespace raster
