/*
 * Checks the cube model and move sequences of the two-phase solver, with the sticker cube as an
 * independent reference. Moves are applied to a TPCube, and the result is compared with a cube
 * read from the sticker cube's position or with known coordinates. Sequences are also read,
 * written, inverted and joined as text, and the small counting tools are checked at their limits.
 */
#include "solver/positions.h"
#include "solver/tools.h"
#include "solver/two_phase/tp_cube.h"
#include "solver/two_phase/tp_move.h"

#include <gmock/gmock.h>

#include <set>

namespace solver {
namespace {

using testing::ElementsAre;

TPCube After(std::string_view moves)
{
    return TPMove(moves).apply(TPCube());
}

std::vector<int> Coordinates(const TPCube& cube)
{
    return {cube.cornOrientCoord(), cube.edgeOrientCoord(), cube.cornPermCoord(), cube.UDSliceCoord(),
            cube.UDSliceCoordS(),   cube.USliceCoordS(),    cube.DSliceCoordS()};
}

TEST(CubeModel, TurnsLikeACubeOfStickers)
{
    const TPCube mixed(PositionAfter("R1U2F3L1D1B2U3F1"));
    for (uint8_t move = 0; move < kMoveCount; ++move)
    {
        // Each move starts from a copy of the same mixed cube. A solved start would hide errors,
        // since there each cubie still sits in its own slot.
        TPCube cube = mixed;
        cube.apply(TPMove(std::vector{move}));
        // Converting to int makes a failure print the move's number, where a uint8_t would print
        // as a character.
        EXPECT_EQ(cube, TPCube(PositionAfter("R1U2F3L1D1B2U3F1" + MoveText(move, "URFDLB")))) << int{move};
    }
}

TEST(CubeModel, TurnsOnlyThePartsAskedFor)
{
    constexpr uint8_t kR = 3;
    // The last argument selects the part to turn: 2 for the corners alone, 1 for the edges alone.
    EXPECT_EQ(TPMove::apply(TPCube(), kR, 2), TPCube(After("R").corners, std::nullopt));
    EXPECT_EQ(TPMove::apply(TPCube(), kR, 1), TPCube(std::nullopt, After("R").edges));
    EXPECT_EQ(After("R").corners[0].ToString(), "Cubie(4, 2)");
}

TEST(CubeModel, HasTheKnownCoordinates)
{
    EXPECT_THAT(Coordinates(TPCube(kSolvedPosition)), testing::Each(0));
    // The first coordinate reads the twists of seven corners as digits in base three: 1494 = 2 *
    // 729 + 27 + 9, where the leading 2 is the twist of slot 0 seen in the test above. The second
    // holds one bit per flipped edge: R flips none, while for F 550 = 512 + 32 + 4 + 2 stands for
    // four.
    EXPECT_THAT(Coordinates(After("R")), ElementsAre(1494, 0, 21021, 194, 4664, 4146, 210));
    EXPECT_THAT(Coordinates(After("F")), ElementsAre(1236, 550, 224, 33, 793, 1188, 372));
    // The plain slice coordinate is the sorted one divided by 24, the number of orders of four
    // edges: 4146 / 24 gives 172 and 210 / 24 gives 8.
    EXPECT_EQ(After("R").USliceCoord(), 172);
    EXPECT_EQ(After("R").DSliceCoord(), 8);

    TPCube reversed;
    // Descending order is the last of all permutations, so the coordinates reach their maximum,
    // 12! - 1 and 8! - 1.
    std::ranges::reverse(reversed.edges);
    EXPECT_EQ(reversed.edgePermCoord(), 479001599);
    EXPECT_EQ(reversed.edgePermCoord2(), 40319);
    EXPECT_FALSE(reversed.isSolved());

    // The second phase allows quarter turns of U and D only, and half turns of the other faces.
    EXPECT_TRUE(After("U R2 D' F2").isPhase2());
    EXPECT_FALSE(After("R").isPhase2());
}

TEST(CubeModel, GivesBackTheColoursItWasReadFrom)
{
    const std::string position = sim::StickerCube::Mixed(1).Position();
    const TPCube cube(position);
    EXPECT_EQ(cube.getFaceletColors(), TPCube::ReadFaceletColors(position));
    EXPECT_EQ(TPCube(cube.getFaceletColors()), cube);

    // U brings the top left sticker of its face to the top right.
    EXPECT_EQ(After("U").getFacelets()[2], 0);
}

TEST(CubeModel, ReadsLenientlyButRefusesColoursOfNoCubie)
{
    EXPECT_EQ(TPCube(SolvedWith({{"UF", "u\t\nF"}})), TPCube());
    // No cubie has the colours RRF, but reading them does not throw: the corner is kept with the
    // orientation 255.
    EXPECT_EQ(TPCube(SolvedWith({{"UFR", "RRF"}})).corners[0], (Cubie{0, 255}));
    EXPECT_TRUE(TPCube("").isSolved());

    EXPECT_THROW(TPCube("").USliceCoordS(), std::out_of_range);
    EXPECT_THROW(TPCube("").UDSliceCoordS(), std::out_of_range);
    // U and D are opposite faces, so no edge carries both.
    EXPECT_THROW(TPCube(SolvedWith({{"UF", "UD"}})), std::out_of_range);
    EXPECT_THROW(TPCube(SolvedWith({{"DBR", "DBRU"}})), std::out_of_range);
}

TEST(MoveSequence, IsReadWrittenInvertedAndJoined)
{
    // Inverting reverses the order and exchanges quarter turns with their opposites; half turns
    // stay as they are.
    EXPECT_EQ(TPMove("R U2 F'").inverse().ToString(), "F U2 R'");
    EXPECT_EQ((TPMove("R U2") + TPMove("B'")).ToString(), "R U2 B'");
    EXPECT_EQ((TPMove::None + TPMove::None).ToString(), "None");
}

TEST(MoveSequence, KeepsAnUnknownMoveButDoesNotUseIt)
{
    const TPMove moves("R  U");
    // A move's number is three times its face in the order URFDLB, plus 0, 1 or 2 for the turn, so
    // R is 3 and U is 0. The gap between two blanks counts as an unknown move, 255, and is noticed
    // only when the sequence is used.
    EXPECT_THAT(moves.moveList(), ElementsAre(3, 255, 0));
    EXPECT_THROW(moves.apply(TPCube()), std::out_of_range);
    EXPECT_THROW(moves.inverse(), std::out_of_range);
    EXPECT_THROW(moves.ToString(), std::out_of_range);
}

TEST(MoveSequence, RandomNeighboursNeverTurnParallelFaces)
{
    const std::vector<uint8_t> moves = TPMove::randmove(2000).moveList();
    ASSERT_EQ(moves.size(), 2000U);
    EXPECT_EQ(std::set(moves.begin(), moves.end()).size(), 18U);
    for (size_t i = 1; i < moves.size(); ++i)
        ASSERT_NE(moves[i] / 3 % 3, moves[i - 1] / 3 % 3);
    EXPECT_THROW(TPMove::randmove(0), std::out_of_range);
}

TEST(SolverTools, Count)
{
    EXPECT_THAT(
        (std::array{Tools::nChooseK(4, 5), Tools::nChooseK(11, 3), Tools::nChooseK(11, 8), Tools::nChooseK(5, 0)}),
        ElementsAre(0, 165, 165, 1));
    EXPECT_THAT((std::array{Tools::factorial(0), Tools::factorial(2), Tools::factorial(12)}),
                ElementsAre(0, 2, 479001600));
    // 12! is the largest factorial that fits into 32 bits; 13! is 6227020800.
    EXPECT_THROW(Tools::factorial(13), std::overflow_error);
}

TEST(SolverTools, RotateAndCompareSequences)
{
    // Positive amounts rotate to the right and are taken modulo the length: for three letters, 5
    // and -1 both come to 2.
    for (const auto& [amount, result] : {std::pair{1, "cab"}, {3, "abc"}, {5, "bca"}, {-1, "bca"}})
        EXPECT_EQ(Tools::rotate(std::string("abc"), amount), result) << amount;
    EXPECT_EQ(Tools::rotate(std::string(), 1), "");

    EXPECT_TRUE(Tools::setEquals(std::array{0, 0, 1}, std::array{0, 1, 2}));
    EXPECT_FALSE(Tools::setEquals(std::array{0, 1, 2}, std::array{0, 0, 1}));
    EXPECT_FALSE(Tools::setEquals(std::array{0, 1}, std::array{0, 1, 2}));
}

} // namespace
} // namespace solver
