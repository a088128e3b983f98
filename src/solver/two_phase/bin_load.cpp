/*
 * Decodes byte tables in three ways: 16-bit tables and slice sets are copied out into new
 * containers, while a pruning table stays a view of the bytes it was given.
 */
#include "solver/two_phase/bin_load.h"

#include <stdexcept>

namespace solver {

ShortTable2D BinLoad::loadShortTable2D(std::span<const uint8_t> bytes, size_t chunksize)
{
    if (chunksize == 0)
        throw std::out_of_range("A table needs at least one column.");

    // The divisions round down, so bytes that do not fill a row are left out.
    ShortTable2D table(bytes.size() / chunksize / 2, chunksize);
    size_t next = 0;
    for (size_t row = 0; row < table.Rows(); ++row)
        for (size_t column = 0; column < table.Columns(); ++column, next += 2)
            table(row, column) = static_cast<uint16_t>(bytes[next] << 8 | bytes[next + 1]);
    return table;
}

PruneTable BinLoad::loadPruneTable(std::span<const uint8_t> bytes)
{
    return PruneTable(bytes);
}

std::vector<TPCube::Slice> BinLoad::getUdToPerm(std::span<const uint8_t> bytes)
{
    // Checked once here, so the loop can index freely. Further bytes are ignored.
    if (bytes.size() < 2 * kSlicePositionCount)
        throw std::out_of_range("The table of slice positions is too short.");

    const auto high = [](uint8_t byte) { return static_cast<uint8_t>(byte / 16); };
    const auto low = [](uint8_t byte) { return static_cast<uint8_t>(byte % 16); };
    std::vector<TPCube::Slice> subsets;
    // Two bytes make one set: 0x01 and 0x23 give 0, 1, 2, 3.
    for (size_t i = 0; i < 2 * kSlicePositionCount; i += 2)
        subsets.push_back({high(bytes[i]), low(bytes[i]), high(bytes[i + 1]), low(bytes[i + 1])});
    return subsets;
}

} // namespace solver
