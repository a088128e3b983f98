/// Turns the solver's tables from their byte form into the form that the search reads.
#pragma once

#include "solver/two_phase/prune_table.h"
#include "solver/two_phase/short_table.h"
#include "solver/two_phase/tp_cube.h"

#include <cstdint>
#include <span>
#include <vector>

namespace solver {

class BinLoad
{
public:
    /// Reads as many whole rows of `chunksize` big-endian numbers as there are.
    static ShortTable2D loadShortTable2D(std::span<const uint8_t> bytes, size_t chunksize);

    /// The table borrows `bytes`.
    static PruneTable loadPruneTable(std::span<const uint8_t> bytes);

    /// Reads 495 sets of four numbers, each number half a byte, the high half first.
    static std::vector<TPCube::Slice> getUdToPerm(std::span<const uint8_t> bytes);
};

} // namespace solver
