/*
 * Checks the four-phase solver on mixed, unreadable and impossible cubes, all given as position
 * strings. Answers for mixed cubes are played on the sticker cube and not compared with fixed
 * text, so any sequence that solves passes. The helpers that join moves and look up states are
 * tested by themselves.
 */
#include "solver/cube_solver.h"
#include "solver/positions.h"

#include <gmock/gmock.h>

namespace solver {
namespace {

using testing::HasSubstr;
using testing::ThrowsMessage;

TEST(FourPhaseSolver, SolvesMixedCubes)
{
    for (uint64_t seed = 0; seed < 8; ++seed)
    {
        const auto cube = sim::StickerCube::Mixed(seed);
        const std::string answer = CubeSolver().SolvePelkosCube(cube.Position());
        EXPECT_TRUE(Solves(answer, cube)) << seed << ": " << answer;
    }
}

TEST(FourPhaseSolver, GivesTheKnownAnswersAndStartsEachSolveAfresh)
{
    EXPECT_EQ(CubeSolver().SolvePelkosCube(PositionAfter("") + " and more"), "");

    CubeSolver solver;
    EXPECT_EQ(solver.SolvePelkosCube(PositionAfter("U1")), "U3");
    // The phase counter is past the fourth phase once a solve is done. The next call on the same
    // object has to set it back, or R2 would not be found.
    EXPECT_EQ(solver.phase, 5);
    EXPECT_EQ(solver.SolvePelkosCube(PositionAfter("R2")), "R2");
}

TEST(FourPhaseSolver, RefusesUnreadablePieces)
{
    // UR is the second slot, hence piece 2 in the message. URF names the colours of a corner but
    // in mirrored order, so it is unreadable here, whereas a proper corner in an edge slot is
    // reported as an impossible cube below.
    for (const char* piece : {"", "U", "UD", "uf", "URF", "UFUF", "\xFF\xFF"})
        EXPECT_THAT(
            [&] {
                CubeSolver().SolvePelkosCube(SolvedWith({{"UR", piece}}));
            },
            ThrowsMessage<std::out_of_range>(HasSubstr("Piece 2 ")))
            << piece;
    EXPECT_THAT([] { CubeSolver().SolvePelkosCube("UF UR"); },
                ThrowsMessage<std::out_of_range>(HasSubstr("fewer than 20")));
}

TEST(FourPhaseSolver, RefusesImpossibleCubes)
{
    // Turning faces keeps the number of flipped edges even, the sum of corner twists a multiple of
    // three, and the swaps of edges and corners equally odd or even. Two corners twisted the same
    // way sum to 2, so they are still refused.
    const std::pair<std::string, const char*> cases[] = {
        {SolvedWith({{"UF", "FU"}}), "an edge is flipped"},
        {SolvedWith({{"BL", "LB"}}), "an edge is flipped"},
        {SolvedWith({{"UFR", "FRU"}}), "a corner is twisted"},
        {SolvedWith({{"UFR", "FRU"}, {"DBR", "BRD"}}), "a corner is twisted"},
        {SolvedWith({{"UF", "UR"}, {"UR", "UF"}}), "two cubies are swapped"},
        {SolvedWith({{"UFR", "URB"}, {"URB", "UFR"}}), "two cubies are swapped"},
        {SolvedWith({{"UF", "UR"}}), "occurs twice"},
        {SolvedWith({{"UFR", "UF"}, {"UF", "UFR"}}), "wrong kind of slot"}};
    for (const auto& [position, reason] : cases)
        EXPECT_THAT([&text = position] { CubeSolver().SolvePelkosCube(text); },
                    ThrowsMessage<ImpossibleCubeError>(HasSubstr(reason)))
            << position;
}

TEST(FourPhaseSolver, JoinsMovesOfOneFaceInPairs)
{
    // Turns add up modulo 4: U3U2 gives 5, so U1. Only pairs are joined, so U1U1U1 becomes U2U1; a
    // full turn stays as U0, and a last face without a digit is dropped.
    for (const auto& [moves, joined] :
         {std::pair{"U1U3", "U0"}, {"U1U1U1", "U2U1"}, {"R1U3U2F2", "R1U1F2"}, {"R1R", "R1"}})
        EXPECT_EQ(CubeSolver::SimplifyResult(moves), joined) << moves;
}

TEST(FourPhaseSolver, LooksStatesUpByValue)
{
    CReference::Map map;
    // Looking up a missing state gives 0 and must not insert it, so the map stays empty. Later a
    // value is found through a second reference with a separately built key.
    EXPECT_EQ(CReference(map, vi(2, 7)).Value(), 0);
    EXPECT_TRUE(map.empty());
    CReference(map, vi(2, 7)).SetValue(5);
    EXPECT_EQ(CReference(map, vi(vi(4, 7), 1, 3)).Value(), 5);

    EXPECT_EQ(vi(1, 7).GetHashCode(), 2010826953);
    EXPECT_THROW(vi(vi(4), 2, 5), std::out_of_range);
}

} // namespace
} // namespace solver
