/*
 * Checks the rules that tell a possible cube from an impossible one, and the generator that makes
 * cubes from drawn numbers. Verdict runs the single rules in a fixed order and names the first one
 * broken, which is then compared with the answer of ValidateCube. Draws replaces chance with a
 * given list of numbers, so that one twist or exchange can be checked exactly. Mixed sticker cubes
 * and the two-phase solver serve as outside evidence.
 */
#include "solver/cube_validator.h"
#include "solver/positions.h"
#include "solver/two_phase_cube_solver.h"

#include <gmock/gmock.h>

#include <set>

namespace solver {
namespace {

using Cube = CubeValidator::Cube;
using testing::ElementsAre;
using testing::FieldsAre;

/// The name of the first rule that the cube breaks.
std::string Verdict(const Cube& cube)
{
    // The order matters for the expected names: a cube with several faults is reported under the
    // first broken rule, so "flips" means that the permutations and twists passed.
    if (!Cube::CheckPermutations(cube.GetCornerCubies(), cube.GetEdgeCubies()))
        return "permutations";
    if (!Cube::CheckCornerParity(cube.GetCornerCubies()))
        return "twists";
    return Cube::CheckEdgeParity(cube.GetEdgeCubies()) ? "valid" : "flips";
}

/// These numbers, and zeros after them, which leave a cube as it is.
CubeValidator::Draw Draws(std::vector<uint32_t> numbers)
{
    // The lambda owns its list and its place in it, and has to be mutable because each call moves
    // that place on.
    return [numbers, next = size_t{0}]() mutable { return next < numbers.size() ? numbers[next++] : 0; };
}

TEST(CubeValidator, AppliesEachRule)
{
    // Turning letters one place to the left counts as one twist and to the right as two. FRU with
    // RBU makes 1 + 1 = 2 and is refused; FRU with BUR makes 1 + 2 = 3 and is valid. Likewise one
    // exchange of edges alone is refused, but together with one of corners it is valid. UD and FF
    // belong to no edge, and it is the flip rule that refuses them.
    const std::pair<std::string, std::string> cases[] = {
        {SolvedWith({}), "valid"},
        {SolvedWith({{"UFR", "FRU"}}), "twists"},
        {SolvedWith({{"UFR", "FRU"}, {"URB", "RBU"}}), "twists"},
        {SolvedWith({{"UFR", "FRU"}, {"URB", "BUR"}}), "valid"},
        {SolvedWith({{"UF", "FU"}}), "flips"},
        {SolvedWith({{"UF", "FU"}, {"BL", "LB"}}), "valid"},
        {SolvedWith({{"UF", "UR"}, {"UR", "UF"}}), "permutations"},
        {SolvedWith({{"UFR", "URB"}, {"URB", "UFR"}}), "permutations"},
        {SolvedWith({{"UF", "UR"}, {"UR", "UF"}, {"UFR", "URB"}, {"URB", "UFR"}}), "valid"},
        {SolvedWith({{"UL", "UD"}}), "flips"},
        {SolvedWith({{"UL", "FF"}}), "flips"},
        // Repeated cubies that break no other rule.
        {SolvedWith({{"UF", "UL"}}), "permutations"},
        {SolvedWith({{"UBL", "ULF"}}), "permutations"}};
    for (const auto& [position, verdict] : cases)
    {
        EXPECT_EQ(Verdict(Cube(position)), verdict) << position;
        EXPECT_EQ(CubeValidator::ValidateCube(position), verdict == "valid") << position;
    }
}

TEST(CubeValidator, AcceptsMixedCubesButNoneWithOneCubieTurnedOrMirrored)
{
    for (uint64_t seed = 0; seed < 100; ++seed)
    {
        const std::string position = sim::StickerCube::Mixed(seed).Position();
        ASSERT_TRUE(CubeValidator::ValidateCube(position)) << position;
        for (const std::string_view cubie : SplitAtBlanks(position))
        {
            std::string turned = position;
            std::string mirrored = position;
            // The views from SplitAtBlanks point into position, so the difference of the pointers
            // is the cubie's offset. It holds for both copies as well, because they have the same
            // length and layout.
            const auto start = cubie.data() - position.data();
            // For an edge both changes give the same flip. For a corner, rotating is a twist,
            // while reversing gives an order of colours that no turning can produce.
            std::ranges::rotate_copy(cubie, cubie.begin() + 1, turned.begin() + start);
            std::ranges::reverse_copy(cubie, mirrored.begin() + start);
            ASSERT_FALSE(CubeValidator::ValidateCube(turned)) << turned;
            ASSERT_FALSE(CubeValidator::ValidateCube(mirrored)) << mirrored;
        }
    }
}

TEST(CubeValidator, ReadsCapitalsAndBlanksOnly)
{
    for (const char* letters : {"U F", "XF"})
        EXPECT_TRUE(CubeValidator::ValidateCube(SolvedWith({{"UF", letters}}) + " ZZ")) << letters;
    // DBR is the last slot, so DB leaves the position one letter short. Each of the others
    // contains a character that is neither a capital nor a blank.
    for (const char* letters : {"DB", "dBR", "D\tBR", "DBR\n", "DBR1", "DB\xFF"})
        EXPECT_THROW(CubeValidator::ValidateCube(SolvedWith({{"DBR", letters}})), std::out_of_range) << letters;
}

TEST(CubeValidator, NumbersAndReadsItsSlots)
{
    const Cube cube(kSolvedPosition);
    EXPECT_EQ(Cube::GetEdgePermutationValue({Cube::BLUE, Cube::YELLOW}), 7);
    EXPECT_EQ(Cube::GetCornerPermutationValue({4, 2, 1}), 5);
    EXPECT_EQ(Cube::GetCornerPermutationValue({4, 4, 1}), 0);
    // The same colours have a different orientation in another slot, because it is measured
    // against the slot they are in.
    EXPECT_EQ(Cube::GetCornerOrientationValue({5, 0, 1}, 0), 2);
    EXPECT_EQ(Cube::GetCornerOrientationValue({5, 0, 1}, 1), 1);

    std::array<uint32_t, 3> corner{};
    cube.GetCornerCubie(6, corner);
    EXPECT_THAT(corner, ElementsAre(3, 4, 2));
    // The output span needs room for three colours, or the call throws.
    EXPECT_THROW(cube.GetCornerCubie(6, std::span(corner).first(2)), std::out_of_range);

    // Slots run from 0 to 7. Outside them nothing is thrown: the output keeps the colours of slot
    // 6 from above, the orientation is 0 and the colours pass as valid, so callers cannot learn of
    // a wrong slot from these results.
    for (const int32_t noSlot : {-1, 8})
    {
        cube.GetCornerCubie(noSlot, corner);
        EXPECT_THAT(corner, ElementsAre(3, 4, 2));
        EXPECT_EQ(Cube::GetCornerOrientationValue({5, 0, 1}, noSlot), 0);
        EXPECT_TRUE(Cube::CheckValidCornerColors({0, 0, 0}, noSlot));
    }
}

TEST(CubeValidator, FacesAddressTheirStickersByRowAndColumn)
{
    CubeValidator::Face face;
    // Each cell holds its own number, row * 3 + column, so the values returned below show which
    // cells were read.
    for (int32_t cell = 0; cell < 9; ++cell)
        face.SetColor(cell / 3, cell % 3, static_cast<uint32_t>(cell));
    EXPECT_THAT(face.GetEdges(), FieldsAre(1, 3, 5, 7));
    EXPECT_THAT(face.GetCorners(), FieldsAre(0, 2, 6, 8));
    // Rows and columns outside the face do not throw; they give 8, the number that the last cell
    // holds.
    EXPECT_THAT((std::array{face.GetColor(3, 0), face.GetColor(0, 5), face.GetColor(-1, 1)}), testing::Each(8));
}

TEST(CubeGenerator, TurnsAndExchangesAsTheDrawsSay)
{
    EXPECT_EQ(CubeValidator::GenerateValidCube(Draws({})), kSolvedPosition);
    EXPECT_EQ(CubeValidator::GenerateValidCube(Draws({0, 0, 1})), "");

    // Built directly from draws, a Cube keeps what the draws say even if it cannot be solved: one
    // twisted corner, an exchange of edges with one flip, and a bare exchange. Zeros at the front
    // pass over the earlier draws without changing anything.
    EXPECT_EQ(Cube(Draws({8, 16, 4})).m_strCanonical, SolvedWith({{"ULF", "FUL"}}));
    EXPECT_EQ(Cube(Draws({0, 0, 0, 12, 13, 1})).m_strCanonical, SolvedWith({{"UF", "UR"}, {"UR", "FU"}}));
    EXPECT_EQ(Cube(Draws({0, 0, 0, 0, 1, 2})).m_strCanonical, SolvedWith({{"UF", "UR"}, {"UR", "UF"}}));
}

TEST(CubeGenerator, MakesDifferentCubesThatCanBeSolved)
{
    std::set<std::string> positions;
    // Without an argument the generator draws by itself. The set drops repeats, so its size counts
    // different results.
    for (int attempt = 0; attempt < 500; ++attempt)
        positions.insert(CubeValidator::GenerateValidCube());
    EXPECT_EQ(positions.erase(""), 1U);
    EXPECT_GT(positions.size(), 5U);
    for (const std::string& position : positions)
    {
        // Twelve edges and seven corners are each followed by a blank; the last corner is not.
        EXPECT_THAT(position, testing::MatchesRegex("([UFRBDL]{2} ){12}([UFRBDL]{3} ){7}[UFRBDL]{3}"));
        EXPECT_TRUE(CubeValidator::ValidateCube(position)) << position;
        EXPECT_NE(TwoPhaseCubeSolver().SolvePelkosCube(position), "") << position;
    }
}

} // namespace
} // namespace solver
