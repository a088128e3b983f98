/// The solver that the robot uses: a position string in, a move string of at most 22 moves out.
#pragma once

#include "solver/errors.h"

#include <chrono>
#include <string>
#include <string_view>

namespace solver {

/// Works on the calling thread. Any number of solves may run at once.
class TwoPhaseCubeSolver
{
public:
    static constexpr int kMaxMoves = 22;
    static constexpr std::chrono::milliseconds kDefaultTimeLimit{60'000};

    /// Builds the tables now, so that the first solve need not. Any thread may call it, any number of times; a solve
    /// that starts meanwhile waits for the same tables.
    static void PrepareTables();

    TwoPhaseCubeSolver() = default;
    explicit TwoPhaseCubeSolver(std::chrono::milliseconds timeLimit) : m_timeLimit(timeLimit) {}

    /// The answer is empty for the solved cube, and for a text of nothing but white space.
    ///
    /// Throws `std::out_of_range` for a text that names no cubies, and `ImpossibleCubeError` for a repeated, mirrored,
    /// twisted or flipped cubie. Two swapped cubies are searched for until `SearchTimeoutError`: `CubeValidator` tells
    /// at once. `SearchDepthError` says that the search has run out of sequences to try.
    std::string SolvePelkosCube(std::string_view position) const;

private:
    std::chrono::milliseconds m_timeLimit = kDefaultTimeLimit;
};

} // namespace solver
