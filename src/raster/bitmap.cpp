#include "raster/bitmap.h"

#include "raster/pixel_format.h"

#include <limits>

namespace raster {
namespace {

constexpr int64_t kMaxBytes = std::numeric_limits<int>::max();
constexpr int kUnusableRowSize = -1;

int64_t unpaddedRowSize(int64_t width, RavenColorMode mode)
{
    switch (mode)
    {
    case ravenModeMono1:
        return (width + 7) / 8;
    case ravenModeMono8:
    case ravenModeRGB8:
    case ravenModeBGR8:
        return width * componentCount(mode);
    }
    return 0;
}

int paddedRowSize(int width, int rowPad, RavenColorMode mode)
{
    if (rowPad < 1)
        throw std::invalid_argument("A bitmap's row padding must be at least 1.");
    const int64_t size = (unpaddedRowSize(width, mode) + rowPad - 1) / rowPad * rowPad;
    return size > 0 && size <= kMaxBytes ? static_cast<int>(size) : kUnusableRowSize;
}

size_t planeSize(int rowSize, int height)
{
    const int64_t size = int64_t{rowSize} * height;
    if (rowSize < 0 || height < 0 || size > kMaxBytes)
        throw std::length_error("A bitmap of this size cannot be allocated.");
    return size;
}

} // namespace

RavenBitmap::RavenBitmap(int width, int height, int rowPad, RavenColorMode mode, bool alpha, bool)
    : m_rowSize(paddedRowSize(width, rowPad, mode)), m_width(width), m_height(height), m_mode(mode), m_hasAlpha(alpha),
      m_owned(planeSize(m_rowSize, height)), m_alpha(alpha ? planeSize(width, height) : 0)
{}

RavenBitmap::RavenBitmap(std::span<uint8_t> data, int width, int height, int rowPad, RavenColorMode mode, bool alpha,
                         bool)
    : m_rowSize(paddedRowSize(width, rowPad, mode)), m_width(width), m_height(height), m_mode(mode), m_hasAlpha(alpha)
{
    const size_t size = planeSize(std::max(m_rowSize, 0), height);
    if (data.size() < size)
        throw std::out_of_range("The bytes are too few for a bitmap of this size.");
    m_borrowed = data.first(size);
    m_alpha.resize(alpha && m_rowSize > 0 ? planeSize(width, height) : 0);
}

std::span<const uint8_t> RavenBitmap::getDataPtr() const
{
    if (m_borrowed)
        return *m_borrowed;
    return m_owned;
}

std::span<uint8_t> RavenBitmap::alphaRow(int y)
{
    return m_hasAlpha ? getAlphaPtr().subspan(rowStart(y, m_width), m_width) : std::span<uint8_t>{};
}

void RavenBitmap::getPixel(int x, int y, RavenColor& pixel) const
{
    if (contains(x, y))
        std::copy_n(readPixel(m_mode, row(y), x).components.begin(), componentCount(m_mode), pixel.components.begin());
}

uint8_t RavenBitmap::getAlpha(int x, int y) const
{
    if (!m_hasAlpha || !contains(x, y))
        throw std::out_of_range("The bitmap has no alpha value for this pixel.");
    return m_alpha[rowStart(y, m_width) + x];
}

size_t RavenBitmap::rowStart(int y, int stride) const
{
    if (!contains(0, y))
        throw std::out_of_range("The bitmap has no such row.");
    return static_cast<size_t>(y) * stride;
}

} // namespace raster
