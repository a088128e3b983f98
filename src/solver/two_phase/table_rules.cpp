#include "solver/two_phase/table_rules.h"

#include "solver/two_phase/tp_move.h"

#include <algorithm>
#include <queue>
#include <span>

namespace solver {
namespace {

constexpr uint16_t kNoPermutation = 0xFFFF;
constexpr uint8_t kUnreached = 15;

/// Fills the columns of the half turns and the three-quarter turns from those of the quarter turns.
void RepeatQuarterTurns(ShortTable2D& table)
{
    for (size_t value = 0; value < table.Rows(); ++value)
        for (int axis = 0; axis < kFaceCount; ++axis)
            for (int turns = 2; turns <= kMovesPerFace; ++turns)
                table(value, MoveOf(axis, turns)) = table(table(value, MoveOf(axis, turns - 1)), MoveOf(axis, 1));
}

/// Visits the 40320 cubes that differ from the solved one only in the order of the U and D edges.
template <typename Visit>
void ForEachOrderOfUAndDEdges(Visit visit)
{
    TPCube cube;
    const auto end = cube.edges.end() - TPCube::UDSlice.size();
    do
        visit(cube);
    while (std::next_permutation(cube.edges.begin(), end, [](Cubie a, Cubie b) { return a.pos < b.pos; }));
}

/// A breadth-first search over pairs of coordinates that keeps no queue: each level is one sweep over the table.
class DistanceSweep
{
public:
    DistanceSweep(const ShortTable2D& first, const ShortTable2D& second, size_t secondCount, MoveSet moves)
        : m_first(first), m_second(second), m_secondCount(secondCount), m_moves(moves),
          m_distances(first.Rows() * secondCount, kUnreached)
    {}

    std::vector<uint8_t> Run() &&
    {
        m_distances[0] = 0;
        size_t unreached = m_distances.size() - 1;
        size_t frontier = 1;
        for (uint8_t depth = 0; unreached > 0 && frontier > 0; ++depth)
        {
            // Towards the end it is cheaper to ask the few unreached pairs for a neighbour on the frontier.
            if (frontier < unreached)
                SpreadFromFrontier(depth);
            else
                JoinFrontier(depth);
            frontier = static_cast<size_t>(std::ranges::count(m_distances, static_cast<uint8_t>(depth + 1)));
            unreached -= frontier;
        }
        return std::move(m_distances);
    }

private:
    void SpreadFromFrontier(uint8_t depth)
    {
        ForEachStepFrom(depth, [depth](uint8_t&, uint8_t& neighbour) { KeepShorter(neighbour, depth + 1); });
    }

    void JoinFrontier(uint8_t depth)
    {
        ForEachStepFrom(kUnreached, [depth](uint8_t& own, uint8_t neighbour) {
            KeepShorter(own, neighbour == depth ? depth + 1 : kUnreached);
        });
    }

    static void KeepShorter(uint8_t& entry, int distance)
    {
        entry = static_cast<uint8_t>(std::min<int>(entry, distance));
    }

    /// Calls `step` with the entry of every pair at this distance and that of each of its neighbours. Taking a row
    /// at a time through each move keeps the reads close together.
    template <typename Step>
    void ForEachStepFrom(uint8_t distance, Step step)
    {
        std::vector<uint16_t> buffer(m_secondCount);
        for (size_t a = 0; a < m_first.Rows(); ++a)
        {
            const std::span<uint8_t> row = Row(a);
            const std::span<const uint16_t> columns = ColumnsAt(distance, row, buffer);
            for (MoveSet moves = m_moves; moves != 0 && !columns.empty();)
            {
                const uint8_t move = TakeFirst(moves);
                const std::span<uint8_t> movedRow = Row(m_first(a, move));
                for (const uint16_t b : columns)
                    step(row[b], movedRow[m_second(b, move)]);
            }
        }
    }

    static std::span<const uint16_t> ColumnsAt(uint8_t distance, std::span<const uint8_t> row,
                                               std::span<uint16_t> buffer)
    {
        size_t count = 0;
        for (size_t column = 0; column < row.size(); ++column)
        {
            buffer[count] = static_cast<uint16_t>(column);
            count += row[column] == distance;
        }
        return buffer.first(count);
    }

    std::span<uint8_t> Row(size_t a) { return std::span(m_distances).subspan(a * m_secondCount, m_secondCount); }

    const ShortTable2D& m_first;
    const ShortTable2D& m_second;
    size_t m_secondCount;
    MoveSet m_moves;
    std::vector<uint8_t> m_distances;
};

} // namespace

ShortTable2D MakeMoveTable(Coordinate coordinate, size_t valueCount)
{
    ShortTable2D table(valueCount, kMoveCount);
    std::vector<bool> met(valueCount);
    std::queue<TPCube> waiting;
    met[0] = true;
    for (waiting.emplace(); !waiting.empty(); waiting.pop())
    {
        const TPCube& cube = waiting.front();
        const uint16_t value = (cube.*coordinate)();
        for (int axis = 0; axis < kFaceCount; ++axis)
        {
            const auto move = static_cast<uint8_t>(MoveOf(axis, 1));
            const TPCube turned = TPMove::apply(cube, move, TPMove::kTurnCorners | TPMove::kTurnEdges);
            const uint16_t next = table(value, move) = (turned.*coordinate)();
            if (!met.at(next))
                waiting.push(turned);
            met[next] = true;
        }
    }
    RepeatQuarterTurns(table);
    return table;
}

ShortTable2D MakeEdgePermutationMoveTable()
{
    // A quarter turn of a side brings in slice edges, which the coordinate forgets. So every move needs the cube.
    ShortTable2D table(kPermutationOfEightCount, kMoveCount);
    ForEachOrderOfUAndDEdges([&](const TPCube& cube) {
        const uint16_t value = cube.edgePermCoord2();
        for (int axis = 0; axis < kFaceCount; ++axis)
        {
            TPCube turned = cube;
            for (int turns = 1; turns <= kMovesPerFace; ++turns)
            {
                turned = TPMove::apply(turned, static_cast<uint8_t>(MoveOf(axis, 1)), TPMove::kTurnEdges);
                table(value, MoveOf(axis, turns)) = turned.edgePermCoord2();
            }
        }
    });
    return table;
}

ShortTable2D MakeEdgeMergeTable()
{
    ShortTable2D table(kSortedSliceCount, kSliceOrderCount, kNoPermutation);
    ForEachOrderOfUAndDEdges([&](const TPCube& cube) {
        table(cube.USliceCoordS(), cube.DSliceCoordS() % kSliceOrderCount) = cube.edgePermCoord2();
    });
    return table;
}

std::vector<TPCube::Slice> MakeSlotSubsets()
{
    std::vector<TPCube::Slice> subsets;
    for (uint8_t a = 0; a < kEdgeCount; ++a)
        for (uint8_t b = a + 1; b < kEdgeCount; ++b)
            for (uint8_t c = b + 1; c < kEdgeCount; ++c)
                for (uint8_t d = c + 1; d < kEdgeCount; ++d)
                    subsets.push_back({a, b, c, d});
    return subsets;
}

std::vector<uint8_t> MakeDistances(const ShortTable2D& first, const ShortTable2D& second, size_t secondCount,
                                   MoveSet moves)
{
    return DistanceSweep(first, second, secondCount, moves).Run();
}

} // namespace solver
