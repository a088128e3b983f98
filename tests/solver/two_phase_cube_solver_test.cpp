/*
 * Runs the solver on known, mixed, impossible and damaged cubes. The solver tests hand a position
 * text to SolvePelkosCube and get back moves of two characters each, a face and its number of
 * quarter turns. The two search tests call Search directly, where the depth and time limits are
 * passed in. Mixed cubes come from numbered seeds, so a failure can be repeated from the seed it
 * prints or uses.
 */
#include "solver/cube_validator.h"
#include "solver/positions.h"
#include "solver/two_phase/search.h"
#include "solver/two_phase_cube_solver.h"

#include <gmock/gmock.h>

#include <future>
#include <random>

namespace solver {
namespace {

using namespace std::chrono_literals;
using testing::HasSubstr;
using testing::StrEq;
using testing::ThrowsMessage;

std::string Solve(const std::string& position)
{
    return TwoPhaseCubeSolver().SolvePelkosCube(position);
}

TEST(TwoPhaseSolver, GivesTheKnownAnswers)
{
    // The answer undoes the moves: last move first, and quarter turns that add up to four, so D1U1
    // gives U3D3 and R2 stays R2. Turns of opposite faces commute, which is why R3L3 also undoes
    // R1L1.
    for (const auto& [moves, answer] : {std::pair{"", ""},
                                        {"U1", "U3"},
                                        {"R2", "R2"},
                                        {"D1", "D3"},
                                        {"D1U1", "U3D3"},
                                        {"R1L1", "R3L3"},
                                        {"F2B2U2", "U2F2B2"}})
        EXPECT_EQ(Solve(PositionAfter(moves)), answer) << moves;

    EXPECT_EQ(Solve("DB FD FL DL DR UL RF UB BL UR UF BR BRD ULF DLB LUB FRU DFL RFD RBU"),
              "U1F3B2U2D3L1F3L2U2F1R2U2R2D1B2D3F2D1B2L2U1F2");
    // On the way to this one a solution is passed over for its junction.
    EXPECT_EQ(Solve("BR RU LU DR BU FU DF RF LD BL DB FL BRD LUB FRU LDF LFU BDL DRF URB"),
              "U3R2B3R3L1F1R2L3D3B3U3R2D1B2L2U3F2R2B2D1B2");
    EXPECT_EQ(Solve(""), "");
    EXPECT_EQ(Solve(" \t\r\n"), "");
}

TEST(TwoPhaseSolver, SolvesAThousandMixedCubesInAtMost22Moves)
{
    for (uint64_t seed = 1; seed <= 1000; ++seed)
    {
        const auto cube = sim::StickerCube::Mixed(seed);
        const std::string answer = Solve(cube.Position());
        // A move takes two characters, so 22 moves are 44.
        ASSERT_LE(answer.size(), 2 * 22U) << seed;
        ASSERT_TRUE(Solves(answer, cube)) << seed;
    }
}

TEST(TwoPhaseSolver, SolvesOnSeveralThreadsWhileTheTablesAreBuilt)
{
    // The future is kept because one from std::async waits in its destructor: dropped here, it
    // would finish the tables before the first solver started.
    const auto tables = std::async(std::launch::async, TwoPhaseCubeSolver::PrepareTables);
    std::vector<std::future<std::string>> answers;
    for (uint64_t seed = 0; seed < 4; ++seed)
        answers.push_back(std::async(std::launch::async, Solve, sim::StickerCube::Mixed(seed).Position()));
    // The same cube solved on this thread must give the same answer, so the result may not depend
    // on how the threads met.
    for (uint64_t seed = 0; seed < 4; ++seed)
        EXPECT_EQ(answers[seed].get(), Solve(sim::StickerCube::Mixed(seed).Position()));
}

TEST(TwoPhaseSolver, SaysWhyACubeIsImpossible)
{
    // The order of the letters tells the faults apart: FRU is UFR turned in its place, while URF
    // is its mirror image, which no turning gives. In the third case two corners are turned the
    // same way, so their twists add up to two thirds and do not cancel.
    const std::pair<std::string, const char*> cases[] = {
        {SolvedWith({{"DBR", "BRD"}}), "a corner is twisted"}, // The coordinates cannot see these two slots.
        {SolvedWith({{"BR", "RB"}}), "an edge is flipped"},
        {SolvedWith({{"UFR", "FRU"}, {"URB", "RBU"}}), "a corner is twisted"},
        {SolvedWith({{"UFR", "URF"}}), "mirrored"},
        {SolvedWith({{"UFR", "RRF"}}), "one colour twice"},
        {std::string(48, 'U'), "one colour twice"},
        {"UF", "one colour twice"},
        {SolvedWith({{"UF", "UR"}}), "an edge occurs twice"},
        {SolvedWith({{"ULF", "UFR"}}), "a corner occurs twice"}};
    for (const auto& [position, reason] : cases)
        EXPECT_THAT([&text = position] { Solve(text); }, ThrowsMessage<ImpossibleCubeError>(HasSubstr(reason)))
            << position;
}

TEST(TwoPhaseSolver, RunsOutOfTimeOnTwoSwappedEdges)
{
    // Every piece is there and none is turned, but a single swap is an odd permutation that no
    // moves can reach. The checks of the pieces find nothing, and the search runs until its 20 ms
    // are over.
    EXPECT_THAT(
        [] {
            TwoPhaseCubeSolver(20ms).SolvePelkosCube(SolvedWith({{"UF", "UR"}, {"UR", "UF"}}));
        },
        ThrowsMessage<SearchTimeoutError>(StrEq("The cube solving algorithm has exceeded the allocated time.")));
}

TEST(TwoPhaseSolver, NeverAnswersForADamagedText)
{
    // The length is given because the view would otherwise end at the zero byte.
    constexpr std::string_view kCharacters("URFDLBURFDLB \n\0\xFF", 16);
    std::mt19937 random(1);
    for (uint64_t seed = 0; seed < 2000; ++seed)
    {
        const std::string sound = sim::StickerCube::Mixed(seed).Position();
        std::string text = sound;
        // One to three characters are overwritten, and the same place may be hit twice.
        for (size_t damage = 1 + random() % 3; damage > 0; --damage)
            text[random() % text.size()] = kCharacters[random() % kCharacters.size()];
        // These three exceptions are proper refusals; another type would escape and fail the test.
        try
        {
            // Damage may leave a cube as it was, or even make another real one.
            const std::string answer = TwoPhaseCubeSolver(200ms).SolvePelkosCube(text);
            // The text is read here as the answer implies: blanks go, other bytes that are no
            // capital letter count as U, and the rest is cut or filled up with U to 48 letters. A
            // letter put over a blank thus makes 49, and the last is dropped.
            std::erase_if(text, [](char c) { return c == ' ' || c == '\n'; });
            std::ranges::replace_if(
                text, [](char c) { return c < 'A' || c > 'Z'; }, 'U');
            text.resize(48, 'U');
            EXPECT_TRUE(CubeValidator::ValidateCube(text)) << sound << " became " << text << " and got " << answer;
        }
        catch (const std::out_of_range&)
        {}
        catch (const ImpossibleCubeError&)
        {}
        catch (const SearchTimeoutError&)
        {}
    }
}

TEST(TwoPhaseSearch, KeepsToTheDepthLimit)
{
    // Undoing four moves takes four, so a limit of 4 just suffices and 3 must fail. The long time
    // limit leaves depth as the reason.
    const TPCube cube(PositionAfter("R1U1F1L1"));
    EXPECT_EQ(Search::fullSolve(cube, 4, 60s).ToString(), "L' F' U' R'");
    EXPECT_THAT([&] { Search::fullSolve(cube, 3, 60s); },
                ThrowsMessage<SearchDepthError>(StrEq("The maximum search depth has been exceeded.")));
}

TEST(TwoPhaseSearch, ReachesAPatternWithinTheDepthLimit)
{
    const TPMove pattern("F2 B2 U D' R2 L2 U D'");
    EXPECT_EQ(Search::patternSolve(TPCube(PositionAfter("R1")), pattern, 22, 60s), TPMove("R'") + pattern);

    const TPCube mixed(sim::StickerCube::Mixed(3).Position());
    const TPMove moves = Search::patternSolve(mixed, pattern, 22, 60s);
    EXPECT_LE(moves.Length(), 22);
    // The moves are not known beforehand, so the cubes they lead to are compared.
    EXPECT_EQ(moves.apply(mixed), pattern.apply(TPCube()));
}

} // namespace
} // namespace solver
