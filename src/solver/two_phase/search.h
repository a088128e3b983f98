/// The two-phase search.
#pragma once

#include "solver/errors.h"
#include "solver/two_phase/move_tables.h"
#include "solver/two_phase/phase.h"
#include "solver/two_phase/tp_cube.h"
#include "solver/two_phase/tp_move.h"

#include <chrono>
#include <cstdint>
#include <optional>
#include <vector>

namespace solver {

/// Phase 1 mends twist and flip and brings the four UD slice edges into their slice. Phase 2 solves the rest with
/// moves that keep this. Both deepen step by step and try the moves in the order of their codes, and the first
/// solution that is short enough is the answer, so a cube always gets the same one.
///
/// Every solve has its own `Search`, so any number may run at once.
class Search
{
public:
    /// Moves that take the cube to where `pattern` takes the solved cube.
    static TPMove patternSolve(const TPCube& cube, const TPMove& pattern, int maxDepth,
                               std::chrono::milliseconds timeoutMS);

    /// Throws `ImpossibleCubeError`, `SearchDepthError` or `SearchTimeoutError`. Building the tables does not count
    /// against the time.
    static TPMove fullSolve(const TPCube& cube, int maxDepth, std::chrono::milliseconds timeoutMS);

private:
    /// Each move is its axis and its power in one code.
    using Moves = std::vector<uint8_t>;

    Search(const TPCube& cube, int maxDepth, std::chrono::milliseconds timeoutMS);
    Search(const Search&) = delete;

    TPMove Run() const;

    /// The first of the shortest ways to finish after `phase1`, unless that is too long or does not join up.
    std::optional<Moves> phaseTwo(const Moves& phase1) const;

    static TPMove axPoToMove(const Moves& phase1, const Moves& phase2);
    PhasePosition Phase2Start(const Moves& phase1) const;
    void CheckTime() const;

    TPCube m_cube;
    int m_maxDepth;
    std::chrono::milliseconds m_timeout;

    const MoveTables& m_tables;
    Phase<kAllMoves, kSlicePositionCount> m_phase1;
    Phase<kPhase2Moves, kSliceOrderCount> m_phase2;

    /// After the tables, so that the clock starts when they are ready.
    std::chrono::steady_clock::time_point m_startTime = std::chrono::steady_clock::now();
};

} // namespace solver
