/*
 * Reads a position string into 40 numbers, checks that turns can solve it, turns faces and cuts a
 * state down to what one phase looks at. Slots 0 to 11 hold edges and 12 to 19 corners, and each
 * orientation lies 20 places after its cubie. `ReadState` accepts any cubie in any slot, so
 * `RequireSolvable` has to follow it before a search. The identities for phases 2 and 3 build on
 * what the earlier phases have put right.
 */
#include "solver/four_phase/state.h"

#include "solver/errors.h"
#include "solver/permutations.h"
#include "solver/tools.h"

#include <array>
#include <numeric>
#include <string>

namespace solver::four_phase {
namespace {

constexpr size_t kCubiesOfAKindPerFace = 4;
using Ring = std::array<uint8_t, kCubiesOfAKindPerFace>;

/// In a quarter turn each slot of a ring takes the cubie of the next, and adds its change of orientation.
struct FaceTurn
{
    Ring edges;
    // Counted from the first corner slot, so 0 here is slot 12 of a state.
    Ring corners;
    Ring flips;
    Ring twists;
};

constexpr Ring kUnchanged{};
constexpr Ring kFlips{1, 1, 1, 1};
// Neighbours in the ring add up to 3, so a half turn leaves every twist as it was. That is why the
// later phases can still use half turns of the side faces. All four add up to 6, which keeps the
// sum that `RequireSolvable` tests.
constexpr Ring kTwists{2, 1, 2, 1};

constexpr std::array<FaceTurn, kFaceCount> affectedCubies{{
    {{0, 1, 2, 3}, {0, 1, 2, 3}, kUnchanged, kUnchanged}, // U
    {{4, 7, 6, 5}, {4, 5, 6, 7}, kUnchanged, kUnchanged}, // D
    {{0, 9, 4, 8}, {0, 3, 5, 4}, kFlips, kTwists},        // F
    {{2, 10, 6, 11}, {2, 1, 7, 6}, kFlips, kTwists},      // B
    {{3, 11, 7, 9}, {3, 2, 6, 5}, kUnchanged, kTwists},   // L
    {{1, 8, 5, 10}, {1, 0, 4, 7}, kUnchanged, kTwists},   // R
}};

void Cycle(vi& state, size_t firstSlot, const Ring& ring, const Ring& changes, int orientations)
{
    // Three swaps carry the first slot's cubie to the last slot and move the others one place
    // down: a b c d becomes b c d a. Orientations travel with their cubies.
    for (size_t i = 0; i + 1 < ring.size(); ++i)
        for (const size_t offset : {firstSlot, firstSlot + kFirstOrientation})
            std::swap(state[offset + ring[i]], state[offset + ring[i + 1]]);

    // Has to come after the swaps, because each change belongs to the slot that receives a cubie.
    // A twist of 2 with a change of 2 gives 4 % 3, so 1.
    for (size_t i = 0; i < ring.size(); ++i)
    {
        int32_t& orientation = state[kFirstOrientation + firstSlot + ring[i]];
        orientation = (orientation + changes[i]) % orientations;
    }
}

template <size_t Count>
std::array<int32_t, Count> ElementsFrom(const vi& state, size_t first)
{
    std::array<int32_t, Count> elements{};
    for (size_t i = 0; i < Count; ++i)
        elements[i] = state[first + i];
    return elements;
}

template <size_t Count>
int32_t SumOfOrientations(const vi& state, size_t firstSlot)
{
    const auto orientations = ElementsFrom<Count>(state, kFirstOrientation + firstSlot);
    return std::accumulate(orientations.begin(), orientations.end(), 0);
}

void ReadCubie(std::string_view piece, size_t slot, vi& state)
{
    static const std::vector<std::string_view> kNames = SplitAtBlanks(kSolvedPosition);
    // The number of turns needed to find the name is the orientation: FU is found as UF after one
    // turn, so it is cubie 0 with flip 1. An edge matches at 0 or 1 if at all.
    for (int32_t turns = 0; turns < kCornerOrientations; ++turns)
    {
        if (const int32_t cubie = Tools::Index(kNames, Tools::rotate(std::string(piece), -turns)); cubie >= 0)
        {
            state[slot] = cubie;
            state[kFirstOrientation + slot] = turns;
            return;
        }
    }
    throw std::out_of_range("Piece " + std::to_string(slot + 1) + " of the position is not a cubie.");
}

bool IsMiddleLayerEdge(int32_t edge)
{
    // Cubies 8 to 11 are FR, FL, BR and BL.
    constexpr int32_t kFirstMiddleLayerEdge = 8;
    return edge >= kFirstMiddleLayerEdge;
}

/// Where the edges of the middle layer are, and the twists.
vi Phase2Identity(const vi& state)
{
    // The first element is the last edge's flip, which phase 1 has made 0.
    vi identity(state, kFirstOrientation + kFirstCorner - 1, kFirstOrientation + kSlotCount);
    // One bit for each slot, whichever of the four edges is there. The solved cube has bits 8 to
    // 11 set, which is 3840.
    for (size_t slot = 0; slot < kEdgeCount; ++slot)
        identity[0] |= IsMiddleLayerEdge(state[slot]) << slot;
    return identity;
}

/// To which of the three slices each edge belongs, to which of four pairs each corner, and the corners' parity.
vi Phase3Identity(const vi& state)
{
    // Drops the middle bit, so corners 4 and 6 both give 4 and count as one pair.
    constexpr int32_t kCornerPairBits = 0b101;
    vi identity(3);
    for (size_t slot = 0; slot < kEdgeCount; ++slot)
        identity[0] |= (IsMiddleLayerEdge(state[slot]) ? 2 : state[slot] % 2) << 2 * slot;

    const auto corners = ElementsFrom<kCornerCount>(state, kFirstCorner);
    for (size_t slot = 0; slot < kCornerCount; ++slot)
        identity[1] |= static_cast<int32_t>((corners[slot] - kFirstCorner) & kCornerPairBits) << 3 * slot;
    // Phase 4 has only half turns, which swap corners two pairs at a time and cannot mend an odd
    // order.
    identity[2] = IsOddPermutation(corners);
    return identity;
}

} // namespace

vi ReadState(std::string_view position)
{
    const std::vector<std::string_view> pieces = SplitAtBlanks(position);
    if (pieces.size() < kSlotCount)
        throw std::out_of_range("The position has fewer than 20 pieces.");

    vi state(2 * kSlotCount);
    for (size_t slot = 0; slot < kSlotCount; ++slot)
        ReadCubie(pieces[slot], slot, state);
    return state;
}

void RequireSolvable(const vi& state)
{
    const auto edges = ElementsFrom<kEdgeCount>(state, 0);
    const auto corners = ElementsFrom<kCornerCount>(state, kFirstCorner);
    // Also catches a corner in an edge slot or the reverse, as its number falls outside the range
    // expected there.
    if (!IsPermutation(edges) || !IsPermutation(corners, kFirstCorner))
        throw ImpossibleCubeError("a cubie occurs twice or in the wrong kind of slot");
    if (SumOfOrientations<kEdgeCount>(state, 0) % kEdgeOrientations != 0)
        throw ImpossibleCubeError("an edge is flipped");
    if (SumOfOrientations<kCornerCount>(state, kFirstCorner) % kCornerOrientations != 0)
        throw ImpossibleCubeError("a corner is twisted");
    // A quarter turn cycles four edges and four corners, three swaps each, so both parities change
    // together.
    if (IsOddPermutation(edges) != IsOddPermutation(corners))
        throw ImpossibleCubeError("two cubies are swapped");
}

void TurnQuarter(int face, vi& state)
{
    const FaceTurn& turn = affectedCubies.at(face);
    Cycle(state, 0, turn.edges, turn.flips, kEdgeOrientations);
    Cycle(state, kFirstCorner, turn.corners, turn.twists, kCornerOrientations);
}

vi Identity(int phase, const vi& state)
{
    if (phase < 2)
        return {state, kFirstOrientation, kFirstOrientation + kEdgeCount};
    if (phase == 2)
        return Phase2Identity(state);
    // Phase 4 compares whole states, so its goal is the solved cube itself.
    return phase == 3 ? Phase3Identity(state) : state;
}

} // namespace solver::four_phase
