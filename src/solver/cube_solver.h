/// A second solver, which needs no tables and finds longer solutions. The robot uses `TwoPhaseCubeSolver`.
#pragma once

#include "solver/errors.h"
#include "solver/four_phase/vi.h"

#include <cstdint>
#include <span>
#include <string>
#include <string_view>

namespace solver {

/// Each of four phases brings the cube into a smaller group with fewer kinds of move than the phase before, by
/// searching breadth first from the cube and from the goal until the two searches meet.
///
/// A state has 40 elements: the cubie in each of the 20 slots of a position string, then their orientations. A move is
/// 3 × face + quarter turns - 1, the faces numbered U D F B L R.
class CubeSolver
{
public:
    /// A move string in which the digit 0 may occur.
    ///
    /// Throws `std::out_of_range` unless the text starts with 20 cubies and single blanks between them, and
    /// `ImpossibleCubeError` for a position that turns cannot reach.
    std::string SolvePelkosCube(std::string_view arg);

    /// Turns `state` in place.
    static vi& applyMove(int32_t move, vi& state);

    /// What the present phase has to mend. It takes two states with the same identity for one.
    vi id(const vi& state) const;

    static int32_t inverse(int32_t move);

    /// Joins two neighbouring moves of one face, in a single pass: U1U3 gives U0, and U1U1U1 gives U2U1.
    static std::string SimplifyResult(std::string_view commands);

    /// The index of the first element equal to `value`, or the number of elements.
    static int32_t Find(std::span<const std::string_view> values, std::string_view value);

    static void Swap(vi& a, vi& b);

    /// 0 before the first solve, 1 to 4 during a solve, 5 after it.
    int32_t phase = 0;

private:
    std::string m_result;
};

} // namespace solver
