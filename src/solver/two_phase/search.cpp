#include "solver/two_phase/search.h"

#include "solver/permutations.h"

#include <algorithm>

namespace solver {
namespace {

constexpr int kNotFound = -1;
constexpr int kNoAxis = -1;
constexpr int kMaxPhase2Length = 12;

/// Opposite faces commute, so only one of their two orders is tried: D after U, but not U after D.
bool MayFollow(int previousAxis, int axis)
{
    return previousAxis != axis && previousAxis != axis + kOppositeAxisOffset;
}

/// Phase 2 turns U and D freely and the four sides by halves only.
int Phase2PowerStep(int axis)
{
    return axis % kOppositeAxisOffset == 0 ? 1 : 2;
}

/// The powers of one face are a single move apart, so if one is two moves too far away, none is near enough.
bool RulesOutFace(int distance, int movesLeft)
{
    return distance > movesLeft + 1;
}

template <size_t Slots>
bool OrientationsAddUp(const std::array<Cubie, Slots>& cubies, int orientations)
{
    int sum = 0;
    for (const Cubie cubie : cubies)
    {
        if (cubie.orient >= orientations)
            return false;
        sum += cubie.orient;
    }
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

} // namespace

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
    return cube.isSolved() ? TPMove::None : Search(cube, maxDepth, timeoutMS).Run();
}

Search::Search(const TPCube& cube, int maxDepth, std::chrono::milliseconds timeoutMS)
    : m_start{cube.edgeOrientCoord(), cube.cornOrientCoord(), cube.UDSliceCoord()}, m_cornperm(cube.cornPermCoord()),
      m_udsliceS(cube.UDSliceCoordS()), m_usliceS(cube.USliceCoordS()), m_dsliceS(cube.DSliceCoordS()),
      m_maxDepth(std::min(maxDepth, kDepthLimit)), m_timeout(timeoutMS)
{}

TPMove Search::Run()
{
    for (int depth = 1; depth <= m_maxDepth; ++depth)
        if (const int length = phaseOne(m_start, 0, depth); length != kNotFound)
            return axPoToMove(length);
    throw SearchDepthError();
}

int Search::phaseOne(Phase1Position position, int level, int movesLeft)
{
    if (movesLeft == 0)
        return phaseTwo(level);

    const int previousAxis = level == 0 ? kNoAxis : m_ax[level - 1];
    const int movesAfter = movesLeft - 1;
    for (int axis = 0; axis < kFaceCount; ++axis)
    {
        if (!MayFollow(previousAxis, axis))
            continue;
        for (int power = 1; power <= kMovesPerFace; ++power)
        {
            const int move = MoveOf(axis, power);
            const Phase1Position next{m_moves.moveEO(position.flip, move), m_moves.moveCO(position.twist, move),
                                      m_moves.moveUD(position.udslice, move)};
            const int distance = minDistPhase1(next, movesAfter);
            if (RulesOutFace(distance, movesAfter))
                break;
            if (distance > movesAfter)
                continue;
            Record(level, axis, power);
            if (const int length = phaseOne(next, level + 1, movesAfter); length != kNotFound)
                return length;
        }
    }
    CheckTime();
    return kNotFound;
}

int Search::phaseTwo(int depthPhase1)
{
    const uint16_t usliceS = Replay(m_moves.moveUS, m_usliceS, depthPhase1);
    const uint16_t dsliceS = Replay(m_moves.moveDS, m_dsliceS, depthPhase1);
    const Phase2Position start{Replay(m_moves.moveCP, m_cornperm, depthPhase1),
                               m_moves.mergeEP2(usliceS, dsliceS % kSliceOrderCount),
                               Replay(m_moves.moveUDS, m_udsliceS, depthPhase1)};

    const int limit = std::min(kMaxPhase2Length, m_maxDepth - depthPhase1);
    for (int length = minDistPhase2(start, limit); length <= limit; ++length)
    {
        if (!SolveInPhaseTwo(start, depthPhase1, length, kNoAxis))
            continue;
        // A bad junction costs this phase 1 its chance: no other ending is looked for.
        const bool joins = length == 0 || MayFollow(m_ax[depthPhase1 - 1], m_ax[depthPhase1]);
        return joins ? depthPhase1 + length : kNotFound;
    }
    return kNotFound;
}

bool Search::SolveInPhaseTwo(Phase2Position position, int level, int movesLeft, int previousAxis)
{
    // Only a position whose distance is at most `movesLeft` gets here.
    if (movesLeft == 0)
        return true;

    const int movesAfter = movesLeft - 1;
    for (int axis = 0; axis < kFaceCount; ++axis)
    {
        if (!MayFollow(previousAxis, axis))
            continue;
        const int step = Phase2PowerStep(axis);
        for (int power = step; power <= kMovesPerFace; power += step)
        {
            const int move = MoveOf(axis, power);
            const Phase2Position next{m_moves.moveCP(position.cornperm, move), m_moves.moveEP2(position.edgeperm, move),
                                      m_moves.moveUDS(position.udsliceS, move)};
            const int distance = minDistPhase2(next, movesAfter);
            if (RulesOutFace(distance, movesAfter))
                break;
            if (distance <= movesAfter && SolveInPhaseTwo(next, level + 1, movesAfter, axis))
            {
                Record(level, axis, power);
                return true;
            }
        }
    }
    return false;
}

int Search::minDistPhase1(Phase1Position position, int enough) const
{
    const int twist = m_pruneCO[position.twist * kSlicePositionCount + position.udslice];
    if (twist > enough)
        return twist;
    return std::max<int>(twist, m_pruneEO[position.flip * kSlicePositionCount + position.udslice]);
}

int Search::minDistPhase2(Phase2Position position, int enough) const
{
    const int corners = m_pruneCP[position.cornperm * kSliceOrderCount + position.udsliceS];
    if (corners > enough)
        return corners;
    return std::max<int>(corners, m_pruneEP2[position.edgeperm * kSliceOrderCount + position.udsliceS]);
}

uint16_t Search::Replay(const ShortTable2D& table, uint16_t coordinate, int length) const
{
    for (int level = 0; level < length; ++level)
        coordinate = table(coordinate, MoveOf(m_ax[level], m_po[level]));
    return coordinate;
}

void Search::Record(int level, int axis, int power)
{
    m_ax[level] = static_cast<uint8_t>(axis);
    m_po[level] = static_cast<uint8_t>(power);
}

TPMove Search::axPoToMove(int length) const
{
    std::vector<uint8_t> moves;
    for (int level = 0; level < length; ++level)
        moves.push_back(static_cast<uint8_t>(MoveOf(m_ax[level], m_po[level])));
    return TPMove(std::move(moves));
}

void Search::CheckTime() const
{
    const auto elapsed = std::chrono::steady_clock::now() - m_startTime;
    if (std::chrono::duration_cast<std::chrono::milliseconds>(elapsed) > m_timeout)
        throw SearchTimeoutError();
}

} // namespace solver
