/*
 * Generates the solver's tables from the cube itself and stores them as bytes. `Generate` first
 * builds the move tables, then derives the distances from them, and packs both into the resource
 * that `Get` keeps for the rest of the program.
 */
#include "solver/two_phase/tp_resource.h"

#include "solver/two_phase/prune_table.h"
#include "solver/two_phase/table_rules.h"

namespace solver {
namespace {

TP_Resource::Bytes BigEndian(const ShortTable2D& table)
{
    // Two bytes for each entry, the high one first whatever the machine's own order: 0x1234
    // becomes 0x12, 0x34.
    TP_Resource::Bytes bytes(2 * table.Entries().size());
    auto next = bytes.begin();
    for (const uint16_t entry : table.Entries())
    {
        *next++ = static_cast<uint8_t>(entry >> 8);
        *next++ = static_cast<uint8_t>(entry);
    }
    return bytes;
}

TP_Resource::Bytes HalfBytes(const std::vector<TPCube::Slice>& subsets)
{
    TP_Resource::Bytes bytes;
    for (const auto& [a, b, c, d] : subsets)
    {
        // Slot numbers stay below 12, so each fits four bits. The set {8, 9, 10, 11} becomes the
        // bytes 137 and 171.
        bytes.push_back(static_cast<uint8_t>(a * 16 + b));
        bytes.push_back(static_cast<uint8_t>(c * 16 + d));
    }
    return bytes;
}

TP_Resource Generate()
{
    // These tables are named because the distances need them as numbers, before they are turned
    // into bytes.
    const ShortTable2D twist = MakeMoveTable(&TPCube::cornOrientCoord, kTwistCount);
    const ShortTable2D flip = MakeMoveTable(&TPCube::edgeOrientCoord, kFlipCount);
    const ShortTable2D slice = MakeMoveTable(&TPCube::UDSliceCoord, kSlicePositionCount);
    const ShortTable2D sortedSlice = MakeMoveTable(&TPCube::UDSliceCoordS, kSortedSliceCount);
    const ShortTable2D corners = MakeMoveTable(&TPCube::cornPermCoord, kPermutationOfEightCount);
    const ShortTable2D edges = MakeEdgePermutationMoveTable();

    // The phase 2 distances use only the first 24 columns of `sortedSlice`. Phase 2 moves keep the
    // slice edges in their slice, so the position is 0 and the coordinate is just their order, 0
    // to 23. With other moves it would leave that range and index outside the row. The
    // initialisers must follow the order in which the fields are declared.
    return {.combi = HalfBytes(MakeSlotSubsets()),
            .ep2_merge = BigEndian(MakeEdgeMergeTable()),
            .co_ud_prun = PruneTable::Pack(MakeDistances(twist, slice, kSlicePositionCount, kAllMoves)),
            .cp_ud2_prun = PruneTable::Pack(MakeDistances(corners, sortedSlice, kSliceOrderCount, kPhase2Moves)),
            .eo_ud_prun = PruneTable::Pack(MakeDistances(flip, slice, kSlicePositionCount, kAllMoves)),
            .ep2_ud2_prun = PruneTable::Pack(MakeDistances(edges, sortedSlice, kSliceOrderCount, kPhase2Moves)),
            .co_move = BigEndian(twist),
            .cp_move = BigEndian(corners),
            .ds_move = BigEndian(MakeMoveTable(&TPCube::DSliceCoordS, kSortedSliceCount)),
            .eo_move = BigEndian(flip),
            .ep2_move = BigEndian(edges),
            .ud_move = BigEndian(slice),
            .uds_move = BigEndian(sortedSlice),
            .us_move = BigEndian(MakeMoveTable(&TPCube::USliceCoordS, kSortedSliceCount))};
}

} // namespace

const TP_Resource& TP_Resource::Get()
{
    // One thread generates while others that arrive wait. If generation throws, the next call
    // tries again.
    static const TP_Resource resource = Generate();
    return resource;
}

} // namespace solver
