/*
 * Checks the sticker cube that other tests use as their measure of truth. Moves are applied to a
 * solved cube and the result is compared with position strings, with the nine stickers of the
 * front, or with the centres met on a tour of the faces. Mixing is checked for repeatability and
 * for an even spread.
 */
#include "sim/world/sticker_cube.h"

#include <gmock/gmock.h>

#include <map>
#include <set>

namespace sim {
namespace {

// The cube is taken by value because Tour turns it. Index 4 is the middle of the nine stickers of
// a face.
std::string CentersOnTour(StickerCube cube)
{
    std::string centers;
    for (const std::string& face : cube.Tour())
        centers += face[4];
    return centers;
}

TEST(StickerCube, MovesGiveTheKnownPositions)
{
    // A position names, for each slot, the cubie that sits there, first twelve edges and then
    // eight corners. After U1 the first slot, UF, holds UR; after F1 it holds LF, with its L
    // sticker on the upper face.
    for (const auto& [moves, position] :
         {std::pair{"U1", "UR UB UL UF DF DR DB DL FR FL BR BL URB UBL ULF UFR DRF DFL DLB DBR"},
          {"F1", "LF UR UB UL RF DR DB DL FU FD BR BL LFU URB UBL LDF RUF RFD DLB DBR"},
          // The well-known sequence that flips all twelve edges in place.
          {"U1R2F1B1R1B2R1U2L1B2R1U3D3R2F1R3L1B2U2F2",
           "FU RU BU LU FD RD BD LD RF LF RB LB UFR URB UBL ULF DRF DFL DLB DBR"}})
    {
        StickerCube cube;
        cube.Apply(moves);
        EXPECT_EQ(cube.Position(), position) << moves;
        EXPECT_FALSE(cube.IsSolved());
    }
    // Each case breaks the form of a face and a digit in its own way. T0 is a command that Apply
    // knows, but T1 is not.
    for (const char* moves : {"U", "X1", "UU", "T1"})
        EXPECT_THROW(StickerCube().Apply(moves), std::invalid_argument) << moves;
}

TEST(StickerCube, TheFrontIsReadAsTheCameraSeesIt)
{
    // Stickers are read row by row from the top left: U1 changes the first three, D1 the last
    // three, L1 those at 0, 3 and 6.
    for (const auto& [moves, front] : {std::pair{"U1", "GGGWWWWWW"},
                                       {"L1", "RWWRWWRWW"},
                                       {"R1", "WWOWWOWWO"},
                                       {"D1", "WWWWWWBBB"},
                                       {"T0", "BBBBBBBBB"}})
    {
        StickerCube cube;
        cube.Apply(moves);
        EXPECT_EQ(cube.Front(), front) << moves;
    }
}

TEST(StickerCube, HasTwentyFourHoldingsAndIsSolvedInEach)
{
    EXPECT_EQ(CentersOnTour(StickerCube()), "WRYOBG");
    std::set<std::string> holdings;
    for (int holding = 0; holding < StickerCube::kHoldingCount; ++holding)
    {
        EXPECT_TRUE(StickerCube().Held(holding).IsSolved());
        holdings.insert(CentersOnTour(StickerCube().Held(holding)));
    }
    // Six faces can be in front and each can be turned four ways, so 24 different tours prove that
    // no holding occurs twice.
    EXPECT_EQ(holdings.size(), 24u);
}

TEST(StickerCube, MixingRepeatsAndBringsEveryCubieEverywhereAlike)
{
    EXPECT_EQ(StickerCube::Mixed(7), StickerCube::Mixed(7));

    std::map<std::string, int> edges;
    std::map<std::string, int> corners;
    for (uint64_t seed = 0; seed < 1200; ++seed)
    {
        const std::string position = StickerCube::Mixed(seed).Position();
        ++edges[position.substr(0, 2)];
        // Twelve edges of two letters and seven corners of three, each with a blank, take 36 + 28
        // = 64 characters, so this is the last corner. It can be one of 8 cubies in 3 twists, and
        // the first edge one of 12 in 2 flips: 24 outcomes each, or 50 per outcome over 1200
        // seeds.
        ++corners[position.substr(64)];
    }
    const auto about50 = testing::Pair(testing::_, testing::AllOf(testing::Gt(25), testing::Lt(75)));
    EXPECT_THAT(edges, testing::AllOf(testing::SizeIs(24), testing::Each(about50)));
    EXPECT_THAT(corners, testing::AllOf(testing::SizeIs(24), testing::Each(about50)));
}

} // namespace
} // namespace sim
