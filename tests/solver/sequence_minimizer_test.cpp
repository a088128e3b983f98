/*
 * Checks how a move sequence is rewritten without the front and back faces, for which there are no
 * arms, and how the result is encoded as arm motions. The whole-cube turns T0 and T1 bring another
 * face within reach, and later moves are named in the new holding. AfterCommands plays such a
 * sequence and undoes its whole-cube turns, so that it can be compared with the original moves.
 */
#include "sim/world/sticker_cube.h"
#include "solver/notation.h"
#include "solver/sequence_minimizer.h"

#include <gmock/gmock.h>

#include <random>

namespace solver {
namespace {

using testing::StrEq;
using testing::ThrowsMessage;

/// The cube after the commands, turned back into the holding that it started in.
sim::StickerCube AfterCommands(std::string_view commands)
{
    sim::StickerCube cube;
    std::vector<sim::Face> leaders;
    for (; !commands.empty(); commands.remove_prefix(2))
    {
        if (commands[0] == 'T')
            cube.TurnWhole(leaders.emplace_back(commands[1] == '0' ? sim::Face::Down : sim::Face::Left));
        else
            cube.Apply(commands.substr(0, 2));
    }
    // Whole-cube turns about different axes do not commute, so they have to be taken back in
    // reverse order.
    for (; !leaders.empty(); leaders.pop_back())
        cube.TurnWhole(leaders.back(), -1);
    return cube;
}

TEST(SequenceMinimizer, KeepsTheFirstOfTheShortestRewritings)
{
    // T0 brings the front to the right and T1 brings it to the bottom, so F1 can be done as T0R1
    // or T1D1. Both have two commands, which gives the count of 2, and the first one found is
    // kept.
    for (const auto& [moves, shortest, count] :
         {std::tuple{"R1U2", "R1U2", 1}, {"F1", "T0R1", 2}, {"U1F1R2", "U1T1D1R2", 3}, {"", "", 1}})
    {
        SequenceMinimizer minimizer;
        minimizer.FindShortestSequence(moves);
        EXPECT_EQ(minimizer.m_shortestSeq, shortest) << moves;
        EXPECT_EQ(minimizer.m_count, count) << moves;
    }
}

TEST(SequenceMinimizer, DescribesTheSameTurnsWithoutFrontAndBack)
{
    // The standard fixes the output of mt19937 for a given seed, so each run tests the same
    // sequences.
    std::mt19937 random(1);
    for (int round = 0; round < 50; ++round)
    {
        std::string moves;
        for (int i = 0; i < 22; ++i)
            moves += MoveText(static_cast<int>(random() % kMoveCount), "URFDLB");

        SequenceMinimizer minimizer;
        minimizer.FindShortestSequence(moves);
        EXPECT_THAT(minimizer.m_shortestSeq, testing::MatchesRegex("([LURD][123]|T[01])+"));
        EXPECT_EQ(AfterCommands(minimizer.m_shortestSeq), AfterCommands(moves)) << moves;
    }
}

TEST(SequenceMinimizer, KeepsItsResultAcrossCallsAndErrors)
{
    SequenceMinimizer minimizer;
    minimizer.FindShortestSequence("U1");
    minimizer.FindShortestSequence("F1");
    EXPECT_THROW(minimizer.FindShortestSequence("F1X1"), std::out_of_range);
    // F1 adds its two rewritings to the one of U1, hence 3, but neither is shorter than U1. The
    // failed call changes neither member. An unrelated sequence therefore needs a new minimizer.
    EXPECT_EQ(minimizer.m_shortestSeq, "U1");
    EXPECT_EQ(minimizer.m_count, 3);
}

TEST(SequenceMinimizer, EncodesArmMotionsWithoutDetours)
{
    // A count of 0 and a last face without a count give no motion. In the last case R1 leaves arm
    // 2 turned right and holding the cube, just as T1 needs it, so O2N2I2O2R2I2 is left out
    // between them; the same happens with arm 1 between U1 and T0.
    for (const auto& [commands, motions] : {std::pair{"L2", "R0O0N0I0R0O0N0I0"},
                                            {"U0D1R", "R3O3N3I3"},
                                            {"T0", "O1R1I1o2rOi2O3N3I3"},
                                            {"T1", "O2R2I2o=r2i=O0N0I0"},
                                            {"R1T1U1T0", "R2o=r2i=O0N0I0R1o2rOi2O3N3I3"}})
        EXPECT_EQ(SequenceMinimizer::EncodeCommands(commands), motions) << commands;
}

TEST(SequenceMinimizer, NamesTheCommandThatItCannotEncode)
{
    EXPECT_THAT([] { SequenceMinimizer::EncodeCommands("F1"); },
                ThrowsMessage<std::invalid_argument>(StrEq("Invalid sequence command 'F'.")));
    EXPECT_THAT(
        [] { SequenceMinimizer::EncodeCommands("T2"); },
        ThrowsMessage<std::invalid_argument>(StrEq("Invalid character after 'T' (2) in the command sequence.")));
}

} // namespace
} // namespace solver
