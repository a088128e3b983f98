/*
 * Solves a cube by running phase 1 at growing lengths and offering each way it finds to phase 2.
 * Phase 2 starts from coordinates that are replayed through the move tables, and its answer
 * decides whether phase 1 stops or goes on to its next way. Cubes are checked before a search is
 * built, because the coordinates rely on it. Running out of time or depth leaves the search as an
 * exception.
 */
#include "solver/two_phase/search.h"

#include "solver/permutations.h"

#include <algorithm>
#include <span>

namespace solver {
namespace {

// Phase 2 has no time check of its own, so this also bounds how long it can run between two checks
// in phase 1.
constexpr int kMaxPhase2Length = 12;

template <size_t Slots>
bool OrientationsAddUp(const std::array<Cubie, Slots>& cubies, int orientations)
{
    int sum = 0;
    for (const Cubie cubie : cubies)
    {
        // Needed besides the sum: a single corner with orientation 3 would pass the test of the
        // remainder.
        if (cubie.orient >= orientations)
            return false;
        sum += cubie.orient;
    }
    // Corners with 1 and 2 add up to 3 and pass, while a single 1 does not.
    return sum % orientations == 0;
}

/// The coordinates take all this for granted, and would lead to a wrong answer without it.
void RequireSoundCubies(const TPCube& cube)
{
    if (!IsPermutation(CubieNumbers<kCornerCount>(cube.corners)))
        throw ImpossibleCubeError("a corner occurs twice");
    if (!IsPermutation(CubieNumbers<kEdgeCount>(cube.edges)))
        throw ImpossibleCubeError("an edge occurs twice");
    if (!OrientationsAddUp(cube.corners, kCornerOrientations))
        throw ImpossibleCubeError("a corner is twisted");
    if (!OrientationsAddUp(cube.edges, kEdgeOrientations))
        throw ImpossibleCubeError("an edge is flipped");
}

uint16_t Replay(const ShortTable2D& table, uint16_t coordinate, std::span<const uint8_t> moves)
{
    for (const uint8_t move : moves)
        coordinate = table(coordinate, move);
    return coordinate;
}

} // namespace

// Each of the two solves gets the full `timeoutMS`, so the whole call may take about twice as
// long.
TPMove Search::patternSolve(const TPCube& cube, const TPMove& pattern, int maxDepth,
                            std::chrono::milliseconds timeoutMS)
{
    TPMove viaSolved = fullSolve(cube, maxDepth, timeoutMS) + pattern;
    if (pattern.Length() == 0 || viaSolved.Length() <= maxDepth)
        return viaSolved;

    // Whatever solves the cube that the inverse makes has the same effect as the sequence that is too long.
    return fullSolve(viaSolved.inverse().apply(TPCube()), maxDepth, timeoutMS);
}

TPMove Search::fullSolve(const TPCube& cube, int maxDepth, std::chrono::milliseconds timeoutMS)
{
    RequireSoundCubies(cube);
    // A solved cube is answered here because `Run` starts with a phase 1 of one move and so cannot
    // find the empty solution.
    return cube.isSolved() ? TPMove::None : Search(cube, maxDepth, timeoutMS).Run();
}

// The phases refer to tables in `m_tables`, which is therefore declared before them. The callback
// holds `this`, so the object must stay where it is.
Search::Search(const TPCube& cube, int maxDepth, std::chrono::milliseconds timeoutMS)
    : m_cube(cube), m_maxDepth(maxDepth), m_timeout(timeoutMS), m_tables(MoveTables::Get()),
      m_phase1({m_tables.moveCO, m_tables.moveEO, m_tables.moveUD, PruneTable::pruneCO(), PruneTable::pruneEO()},
               [this] { CheckTime(); }),
      m_phase2({m_tables.moveCP, m_tables.moveEP2, m_tables.moveUDS, PruneTable::pruneCP(), PruneTable::pruneEP2()})
{}

TPMove Search::Run() const
{
    TPMove solution;
    // Returning false makes `FindWay` go on with the next way of the same length.
    const auto finish = [&](const Moves& phase1) {
        const std::optional<Moves> phase2 = phaseTwo(phase1);
        if (phase2)
            solution = axPoToMove(phase1, *phase2);
        return phase2.has_value();
    };

    const PhasePosition start{m_cube.cornOrientCoord(), m_cube.edgeOrientCoord(), m_cube.UDSliceCoord()};
    for (int depth = 1; depth <= m_maxDepth; ++depth)
        if (m_phase1.FindWay(start, depth, finish))
            return solution;
    throw SearchDepthError();
}

std::optional<Search::Moves> Search::phaseTwo(const Moves& phase1) const
{
    std::optional<Moves> ending;
    const auto takeFirst = [&](const Moves& way) {
        ending = way;
        return true;
    };

    const PhasePosition start = Phase2Start(phase1);
    // With a maximum of 20, a phase 1 of 9 moves leaves 11, and one of 5 moves leaves 12 rather
    // than 15. Phase 1 is never longer than the maximum, so the limit is not negative.
    const int limit = std::min(kMaxPhase2Length, m_maxDepth - static_cast<int>(phase1.size()));
    for (int length = 0; length <= limit && !ending; ++length)
        m_phase2.FindWay(start, length, takeFirst);

    // A bad junction costs this phase 1 its chance: no other ending is looked for.
    if (ending && !ending->empty() && !Contains(MovesAfter(phase1.back()), ending->front()))
        return std::nullopt;
    // No value means that phase 1 must go on. An empty list is a success: phase 1 has already
    // solved the cube.
    return ending;
}

TPMove Search::axPoToMove(const Moves& phase1, const Moves& phase2)
{
    return TPMove(phase1) + TPMove(phase2);
}

// The U and D edges are followed separately, because `moveEP2` is of no use with phase 1 moves.
// Once phase 1 has filled the UD slice with its own edges, the two can be merged. The remainder
// keeps only the order of the D edges, since their places are those the U edges leave free.
PhasePosition Search::Phase2Start(const Moves& phase1) const
{
    const uint16_t usliceS = Replay(m_tables.moveUS, m_cube.USliceCoordS(), phase1);
    const uint16_t dsliceS = Replay(m_tables.moveDS, m_cube.DSliceCoordS(), phase1);
    return {.corners = Replay(m_tables.moveCP, m_cube.cornPermCoord(), phase1),
            .edges = m_tables.mergeEP2(usliceS, dsliceS % kSliceOrderCount),
            .slice = Replay(m_tables.moveUDS, m_cube.UDSliceCoordS(), phase1)};
}

void Search::CheckTime() const
{
    // Whole milliseconds are compared, rounded down: with a limit of 1, the search may run until 2
    // have passed.
    const auto elapsed = std::chrono::steady_clock::now() - m_startTime;
    if (std::chrono::duration_cast<std::chrono::milliseconds>(elapsed) > m_timeout)
        throw SearchTimeoutError();
}

} // namespace solver
