#include "raster/aa_buffer.h"

#include "raster/geometry.h"
#include "raster/pixel_format.h"

#include <bit>

namespace raster {

RavenBitmap makeAABuffer(int pixels)
{
    return {std::clamp(pixels, 1, kMaxCoordinate) * ravenAASize, ravenAASize, 1, ravenModeMono1, false};
}

void fillSubPixels(RavenBitmap& aaBuf, int subRow, int64_t begin, int64_t end, bool covered)
{
    const auto row = aaBuf.row(subRow);
    end = std::min<int64_t>(end, aaBuf.getWidth());
    for (int64_t x = std::max<int64_t>(begin, 0); x < end;)
    {
        const bool wholeByte = x % 8 == 0 && x + 8 <= end;
        if (wholeByte)
            row[x / 8] = covered ? 0xFF : 0;
        else
            writeBit(row, x, covered);
        x += wholeByte ? 8 : 1;
    }
}

int countSubPixels(const RavenBitmap& aaBuf, int x)
{
    static_assert(ravenAASize == 4, "A byte holds the sub-pixels of two pixels.");
    if (!aaBuf.contains(toSubPixel(x), 0))
        return 0;
    const unsigned half = x % 2 == 0 ? 0xF0 : 0x0F;
    int count = 0;
    for (int subRow = 0; subRow < ravenAASize; ++subRow)
        count += std::popcount(aaBuf.row(subRow)[x / 2] & half);
    return count;
}

} // namespace raster
