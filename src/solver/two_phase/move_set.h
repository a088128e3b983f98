/// Sets of move codes, one bit for each.
#pragma once

#include "solver/two_phase/tp_move.h"

#include <bit>
#include <cstdint>
#include <initializer_list>

namespace solver {

using MoveSet = uint32_t;

constexpr MoveSet SetOf(std::initializer_list<int> moves)
{
    MoveSet set = 0;
    for (const int move : moves)
        set |= MoveSet{1} << move;
    return set;
}

constexpr bool Contains(MoveSet moves, int move)
{
    return (moves >> move & 1) != 0;
}

/// Removes the move with the lowest code from a set that is not empty.
constexpr uint8_t TakeFirst(MoveSet& moves)
{
    const int move = std::countr_zero(moves);
    moves &= moves - 1;
    return static_cast<uint8_t>(move);
}

inline constexpr MoveSet kAllMoves = (MoveSet{1} << kMoveCount) - 1;

/// U, U2, U', R2, F2, D, D2, D', L2, B2: the moves that keep what phase 1 has achieved.
inline constexpr MoveSet kPhase2Moves = SetOf({0, 1, 2, 4, 7, 9, 10, 11, 13, 16});

constexpr MoveSet MovesOfAxis(int axis)
{
    return MoveSet{0b111} << MoveOf(axis, 1);
}

/// The moves worth trying after `move`: none of the same face and, as opposite faces commute, D after U but not U
/// after D.
constexpr MoveSet MovesAfter(int move)
{
    return kAllMoves & ~MovesOfAxis(FaceOf(move)) & ~MovesOfAxis(FaceOf(move) % kOppositeAxisOffset);
}

} // namespace solver
