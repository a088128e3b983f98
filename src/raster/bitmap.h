/// A block of pixels, top row first, with an optional alpha plane.
#pragma once

#include "raster/geometry.h"
#include "raster/types.h"

#include <optional>
#include <vector>

namespace raster {

class RavenBitmap
{
public:
    /// Owns its pixels, all zero at first. Rows are padded to a multiple of `rowPad` bytes; `topDown` has no effect.
    /// Throws std::length_error for a width below 1, a negative height or more than 2 GiB, and
    /// std::invalid_argument for a padding below 1.
    RavenBitmap(int width, int height, int rowPad, RavenColorMode mode, bool alpha, bool topDown = true);

    /// Borrows `data`: nothing is copied, and the bytes must outlive the bitmap and its copies. Throws
    /// std::out_of_range if they are too few. A width below 1 gives a bitmap without pixels.
    RavenBitmap(std::span<uint8_t> data, int width, int height, int rowPad, RavenColorMode mode, bool alpha,
                bool topDown = true);

    int getWidth() const { return m_width; }
    int getHeight() const { return m_height; }
    int Width() const { return m_width; }
    int Height() const { return m_height; }
    /// In bytes, padding included; -1 when the width is unusable.
    int getRowSize() const { return m_rowSize; }
    RavenColorMode getMode() const { return m_mode; }
    bool hasAlpha() const { return m_hasAlpha; }

    /// The pixels that exist: none when the width is unusable, whatever size was asked for.
    PixelBox bounds() const { return contains(0, 0) ? PixelBox{0, 0, m_width - 1, m_height - 1} : PixelBox{}; }

    bool contains(int64_t x, int64_t y) const
    {
        return m_rowSize > 0 && x >= 0 && x < m_width && y >= 0 && y < m_height;
    }

    std::span<uint8_t> getDataPtr() { return m_borrowed ? *m_borrowed : m_owned; }
    std::span<const uint8_t> getDataPtr() const;
    /// One byte for each pixel, without padding; empty when there is no alpha plane.
    std::span<uint8_t> getAlphaPtr() { return m_alpha; }
    std::span<const uint8_t> getAlphaPtr() const { return m_alpha; }

    /// These throw std::out_of_range for a row that does not exist.
    std::span<uint8_t> row(int y) { return getDataPtr().subspan(rowStart(y, m_rowSize), m_rowSize); }
    std::span<const uint8_t> row(int y) const { return getDataPtr().subspan(rowStart(y, m_rowSize), m_rowSize); }
    /// Empty when there is no alpha plane.
    std::span<uint8_t> alphaRow(int y);

    /// Writes the components that the mode has. Outside the bitmap `pixel` stays as it is.
    void getPixel(int x, int y, RavenColor& pixel) const;
    /// Throws std::out_of_range outside the bitmap or without an alpha plane.
    uint8_t getAlpha(int x, int y) const;

private:
    size_t rowStart(int y, int stride) const;

    int m_rowSize;
    int m_width;
    int m_height;
    RavenColorMode m_mode;
    bool m_hasAlpha;
    std::optional<std::span<uint8_t>> m_borrowed;
    std::vector<uint8_t> m_owned;
    std::vector<uint8_t> m_alpha;
};

} // namespace raster
