/// One phase of the search: lists the move sequences of a given length that reach the phase's goal.
#pragma once

#include "solver/two_phase/move_set.h"
#include "solver/two_phase/prune_table.h"
#include "solver/two_phase/short_table.h"

#include <algorithm>
#include <array>
#include <bit>
#include <cstdint>
#include <functional>
#include <span>
#include <utility>
#include <vector>

namespace solver {

/// In phase 1: twist, flip and the position of the UD slice edges. In phase 2: the order of the corners, of the U and
/// D edges and of the UD slice edges. The goal of both is (0, 0, 0).
struct PhasePosition
{
    uint16_t corners;
    uint16_t edges;
    uint16_t slice;
};

struct PhaseTables
{
    const ShortTable2D& moveCorners;
    const ShortTable2D& moveEdges;
    const ShortTable2D& moveSlice;
    const PruneTable& pruneCorners;
    const PruneTable& pruneEdges;
};

/// A depth-first walk that steps down with a batch of positions at a time. The order of the results is that of a plain
/// walk, but the table reads of a batch do not wait for each other, which makes it several times faster.
template <MoveSet Moves, size_t SliceCount>
class Phase
{
public:
    using Way = std::vector<uint8_t>;

    /// `afterBatch` is called again and again during a long walk, and may end it by throwing.
    explicit Phase(
        PhaseTables tables, std::function<void()> afterBatch = [] {})
        : m_tables(tables), m_afterBatch(std::move(afterBatch))
    {}

    /// A lower bound on the moves to the goal, and 0 only there.
    int MinDistance(PhasePosition position) const
    {
        return std::max(m_tables.pruneCorners[position.corners * SliceCount + position.slice],
                        m_tables.pruneEdges[position.edges * SliceCount + position.slice]);
    }

    /// Offers the ways to the goal of exactly `length` moves, in the order of their codes, until one is accepted.
    bool FindWay(PhasePosition start, int length, const std::function<bool(const Way&)>& accept) const
    {
        const Node root{start, kNoMove, 0};
        return MinDistance(start) <= length && Descend({{&root, 1}, nullptr}, length, accept);
    }

private:
    static constexpr size_t kBatchSize = 128;
    static constexpr uint8_t kNoMove = kMoveCount;
    static_assert(kBatchSize <= UINT8_MAX, "Nodes name their parent in one byte.");

    struct Node
    {
        PhasePosition position;
        uint8_t move;   ///< The one that led here.
        uint8_t parent; ///< Its index in the batch above.
    };

    struct Batch
    {
        std::span<const Node> nodes;
        const Batch* above;
    };

    bool Descend(const Batch& batch, int movesLeft, const std::function<bool(const Way&)>& accept) const
    {
        if (movesLeft == 0)
            return std::ranges::any_of(batch.nodes, [&](const Node& node) { return accept(WayTo(node, batch)); });

        std::array<Node, kBatchSize * std::popcount(Moves)> room;
        std::span<Node> children = KeepByEdges(ExpandByCorners(batch.nodes, movesLeft - 1, room), movesLeft - 1);
        while (!children.empty())
        {
            const size_t count = std::min(children.size(), kBatchSize);
            if (Descend({children.first(count), &batch}, movesLeft - 1, accept))
                return true;
            children = children.subspan(count);
        }
        m_afterBatch();
        return false;
    }

    // Nearly all of a solve is spent in the next two functions. Both write every node and step past only those that
    // stay, because a branch on what a table says would be mispredicted.

    /// The children whose corners may be within `distance` of the goal. Their edges are not moved yet.
    std::span<Node> ExpandByCorners(std::span<const Node> parents, int distance, std::span<Node> room) const
    {
        const PruneTable::View prune = m_tables.pruneCorners.Unchecked();
        size_t kept = 0;
        for (uint8_t index = 0; index < parents.size(); ++index)
        {
            const Node parent = parents[index];
            const auto corners = m_tables.moveCorners.Row(parent.position.corners);
            const auto slices = m_tables.moveSlice.Row(parent.position.slice);
            const MoveSet allowed = parent.move == kNoMove ? Moves : MovesAfter(parent.move);
#pragma GCC unroll 18
            for (uint8_t move = 0; move < kMoveCount; ++move)
            {
                if (!Contains(Moves, move))
                    continue;
                const PhasePosition position{corners[move], parent.position.edges, slices[move]};
                room[kept] = {position, move, index};
                const bool isNear = prune[position.corners * SliceCount + position.slice] <= distance;
                kept += allowed >> move & MoveSet{isNear};
            }
        }
        return room.first(kept);
    }

    /// Moves the edges, and keeps the children whose edges may be within `distance` too.
    std::span<Node> KeepByEdges(std::span<Node> children, int distance) const
    {
        const PruneTable::View prune = m_tables.pruneEdges.Unchecked();
        for (Node& child : children)
            child.position.edges = m_tables.moveEdges(child.position.edges, child.move);
        size_t kept = 0;
        for (const Node child : children)
        {
            children[kept] = child;
            kept += prune[child.position.edges * SliceCount + child.position.slice] <= distance;
        }
        return children.first(kept);
    }

    static Way WayTo(Node node, const Batch& batch)
    {
        Way way;
        for (const Batch* above = batch.above; above != nullptr; above = above->above)
        {
            way.insert(way.begin(), node.move);
            node = above->nodes[node.parent];
        }
        return way;
    }

    PhaseTables m_tables;
    std::function<void()> m_afterBatch;
};

} // namespace solver
