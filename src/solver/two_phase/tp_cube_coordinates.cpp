/*
 * Numbers the states of a cube so that they can index tables, with the solved cube at 0.
 * Orientations are read as digits, orders are ranked as permutations, and the slots of a slice are
 * ranked as a combination. `SlicePosition` gives 0 when the slice comes last, so the U and D
 * slices are first rearranged to put their home slots there. The sorted variants add the order of
 * the four edges to that position.
 */
#include "solver/permutations.h"
#include "solver/tools.h"
#include "solver/two_phase/tp_cube.h"

#include <stdexcept>

namespace solver {
namespace {

// Building the tables asks for millions of these.
constexpr auto kBinomials = [] {
    std::array<std::array<uint16_t, kEdgeCount>, kEdgeCount> table{};
    for (int32_t n = 0; n < std::ssize(table); ++n)
        for (int32_t k = 0; k < std::ssize(table); ++k)
            table[n][k] = static_cast<uint16_t>(Tools::nChooseK(n, k));
    return table;
}();

template <size_t Slots>
uint16_t OrientationCoord(const std::array<Cubie, Slots>& cubies, uint32_t base)
{
    uint32_t coord = 0;
    // The first slot is the highest digit. After R the corner orientations begin 2, 0, 0, 1, 1, 0,
    // 0, which in base 3 is 1458 + 27 + 9 = 1494.
    for (size_t slot = 0; slot + 1 < Slots; ++slot)
        coord = coord * base + cubies[slot].orient;
    return static_cast<uint16_t>(coord);
}

bool Belongs(Cubie edge, const TPCube::Slice& slice)
{
    // Two comparisons are enough only because each slice lists consecutive numbers in ascending
    // order.
    return edge.pos >= slice.front() && edge.pos <= slice.back();
}

/// Is 0 when the edges of the slice come last in `walk`.
uint16_t SlicePosition(const TPCube::Edges& walk, const TPCube::Slice& slice)
{
    // Each edge from outside the slice adds a binomial that depends on its step and on the slice
    // edges met so far. After R the slice edges of UD are in slots 0, 4, 9 and 10, which gives 3 +
    // 26 + 165 = 194. With four slice edges the largest value is 494.
    uint16_t position = 0;
    size_t met = 0;
    for (size_t step = 0; step < walk.size(); ++step)
    {
        if (Belongs(walk[step], slice))
            ++met;
        else if (met > 0)
            position += kBinomials[step][met - 1];
    }
    return position;
}

uint16_t WithSliceOrder(uint16_t position, const TPCube::Edges& edges, const TPCube::Slice& slice)
{
    TPCube::Slice order{};
    // Counted first, because a fifth edge would be written past the end of `order`.
    if (std::ranges::count_if(edges, [&](Cubie edge) { return Belongs(edge, slice); }) != std::ssize(order))
        throw std::out_of_range("The cube does not have exactly four edges of a slice.");

    size_t met = 0;
    for (const Cubie edge : edges)
        if (Belongs(edge, slice))
            order[met++] = edge.pos;
    // At most 494 × 24 + 23 = 11879, which fits 16 bits.
    return static_cast<uint16_t>(position * kSliceOrderCount + PermutationRank(order));
}

} // namespace

uint16_t TPCube::cornOrientCoord() const
{
    return OrientationCoord(corners, kCornerOrientations);
}

uint16_t TPCube::edgeOrientCoord() const
{
    return OrientationCoord(edges, kEdgeOrientations);
}

uint16_t TPCube::cornPermCoord() const
{
    return static_cast<uint16_t>(PermutationRank(CubieNumbers<kCornerCount>(corners)));
}

int32_t TPCube::edgePermCoord() const
{
    return static_cast<int32_t>(PermutationRank(CubieNumbers<kEdgeCount>(edges)));
}

uint16_t TPCube::edgePermCoord2() const
{
    return static_cast<uint16_t>(PermutationRank(CubieNumbers<USlice.size() + DSlice.size()>(edges)));
}

uint16_t TPCube::UDSliceCoord() const
{
    return SlicePosition(edges, UDSlice);
}

uint16_t TPCube::USliceCoord() const
{
    Edges walk = edges;
    std::ranges::reverse(walk);
    return SlicePosition(walk, USlice);
}

uint16_t TPCube::DSliceCoord() const
{
    // Slots 8 to 11 go to the front, which leaves the D slots 4 to 7 last.
    return SlicePosition(Tools::rotate(edges, UDSlice.size()), DSlice);
}

uint16_t TPCube::UDSliceCoordS() const
{
    return WithSliceOrder(UDSliceCoord(), edges, UDSlice);
}

uint16_t TPCube::USliceCoordS() const
{
    return WithSliceOrder(USliceCoord(), edges, USlice);
}

uint16_t TPCube::DSliceCoordS() const
{
    return WithSliceOrder(DSliceCoord(), edges, DSlice);
}

} // namespace solver
