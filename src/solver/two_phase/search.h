/// The two-phase search.
#pragma once

#include "solver/errors.h"
#include "solver/two_phase/move_tables.h"
#include "solver/two_phase/prune_table.h"
#include "solver/two_phase/tp_cube.h"
#include "solver/two_phase/tp_move.h"

#include <array>
#include <chrono>
#include <cstdint>

namespace solver {

/// Phase 1 mends twist and flip and brings the four UD slice edges into their slice. Phase 2 solves the rest with
/// moves that keep this. Both deepen step by step and try the moves in the order of their codes, and the first
/// solution that is short enough is the answer, so a cube always gets the same one.
///
/// Every solve has its own `Search`, so any number may run at once.
class Search
{
public:
    /// No search looks for longer solutions, whatever `maxDepth` allows.
    static constexpr int kDepthLimit = 29;

    /// Moves that take the cube to where `pattern` takes the solved cube.
    static TPMove patternSolve(const TPCube& cube, const TPMove& pattern, int maxDepth,
                               std::chrono::milliseconds timeoutMS);

    /// Throws `ImpossibleCubeError`, `SearchDepthError` or `SearchTimeoutError`. Building the tables does not count
    /// against the time.
    static TPMove fullSolve(const TPCube& cube, int maxDepth, std::chrono::milliseconds timeoutMS);

private:
    struct Phase1Position
    {
        uint16_t flip;
        uint16_t twist;
        uint16_t udslice;
    };

    struct Phase2Position
    {
        uint16_t cornperm;
        uint16_t edgeperm;
        uint16_t udsliceS;
    };

    Search(const TPCube& cube, int maxDepth, std::chrono::milliseconds timeoutMS);

    TPMove Run();

    /// Tries every way to end phase 1 in exactly `movesLeft` moves after the `level` moves made so far. Returns the
    /// length of the whole solution, or -1.
    int phaseOne(Phase1Position position, int level, int movesLeft);

    /// Adds the shortest phase 2 to the moves of phase 1. Returns the length of the whole solution, or -1.
    int phaseTwo(int depthPhase1);

    /// `previousAxis` is not that of phase 1 for the first move: the junction is judged afterwards.
    bool SolveInPhaseTwo(Phase2Position position, int level, int movesLeft, int previousAxis);

    /// Lower bounds on the moves that a phase still needs. They stop at the first table that exceeds `enough`.
    int minDistPhase1(Phase1Position position, int enough) const;
    int minDistPhase2(Phase2Position position, int enough) const;

    /// The coordinate after the first `length` moves.
    uint16_t Replay(const ShortTable2D& table, uint16_t coordinate, int length) const;

    void Record(int level, int axis, int power);
    TPMove axPoToMove(int length) const;
    void CheckTime() const;

    const MoveTables& m_moves = MoveTables::Get();
    const PruneTable& m_pruneCO = PruneTable::pruneCO();
    const PruneTable& m_pruneEO = PruneTable::pruneEO();
    const PruneTable& m_pruneCP = PruneTable::pruneCP();
    const PruneTable& m_pruneEP2 = PruneTable::pruneEP2();

    // The coordinates of the cube to solve.
    Phase1Position m_start;
    uint16_t m_cornperm;
    uint16_t m_udsliceS;
    uint16_t m_usliceS;
    uint16_t m_dsliceS;

    int m_maxDepth;
    std::chrono::milliseconds m_timeout;
    std::chrono::steady_clock::time_point m_startTime = std::chrono::steady_clock::now();

    // Axis and power (quarter turns) of the moves being tried.
    std::array<uint8_t, kDepthLimit> m_ax{};
    std::array<uint8_t, kDepthLimit> m_po{};
};

} // namespace solver
