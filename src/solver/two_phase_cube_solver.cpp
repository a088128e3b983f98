#include "solver/two_phase_cube_solver.h"

#include "solver/two_phase/search.h"

namespace solver {

void TwoPhaseCubeSolver::PrepareTables()
{
    // The pruning tables are generated along with these, and need no loading.
    MoveTables::Get();
}

std::string TwoPhaseCubeSolver::SolvePelkosCube(std::string_view position) const
{
    if (position.find_first_not_of(kWhiteSpace) == std::string_view::npos)
        return {};

    // Reading goes by which colours a cubie has, not by their order or number. Painting it again shows the difference.
    const TPCube cube(position);
    if (cube.getFaceletColors() != TPCube::ReadFaceletColors(position))
        throw ImpossibleCubeError("a cubie is mirrored or shows one colour twice");

    const TPMove solution = Search::patternSolve(cube, TPMove::None, kMaxMoves, m_timeLimit);
    std::string moves;
    for (const uint8_t move : solution.moveList())
        moves += MoveText(move, kAxisLetters);
    return moves;
}

} // namespace solver
