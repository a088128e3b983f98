/*
 * Checks how PelkosCubeVision turns six faces of colors into a position string, and how it mends
 * or refuses colors that cannot belong to a cube. Simulated cubes supply both the input and the
 * expected answer, and misreadings are written into a copy of their colors. ValidateAndFixColors
 * works in place, so its tests look at the array as well as at the returned code.
 */
#include "vision/cube_fixtures.h"
#include "vision/pelkos_cube_vision.h"

#include <gmock/gmock.h>

namespace vision {
namespace {

using sim::StickerCube;

TEST(PositionString, DescribesTheCubeAsTheTourLeavesIt)
{
    EXPECT_EQ(PelkosCubeVision::FromColorArrayToCanonicalNotation(ColorsOf(StickerCube())),
              "UF UR UB UL DF DR DB DL FR FL BR BL UFR URB UBL ULF DRF DFL DLB DBR");

    for (int holding = 0; holding < StickerCube::kHoldingCount; ++holding)
    {
        StickerCube cube = StickerCube::Mixed(holding).Held(holding);
        // The tour has to run before Position() is asked, because both strings must describe the
        // same cube after the tour.
        const CubeColors colors = ColorsOf(cube.Tour());
        EXPECT_EQ(PelkosCubeVision::FromColorArrayToCanonicalNotation(colors), cube.Position());
    }
}

TEST(PositionString, IsRefusedWhenColorsNameNoFace)
{
    const auto expectRefusal = [](const CubeColors& colors, const char* message) {
        EXPECT_THAT([&] { PelkosCubeVision::FromColorArrayToCanonicalNotation(colors); },
                    testing::ThrowsMessage<std::invalid_argument>(message));
    };
    // The faults pile up in one array, which fixes the order of the checks: an unread face is
    // reported before two equal centers, and these before a color without a face.
    CubeColors colors = ColorsOf(StickerCube());
    SquareOf(colors, Square("F8")) = 'X';
    expectRefusal(colors, "No face has the center color 'X'.");
    SquareOf(colors, Square("F4")) = 'W';
    expectRefusal(colors, "Two faces have the center color 'W'.");
    colors[2].reset();
    expectRefusal(colors, "A face of the cube has not been read.");
}

TEST(PositionString, ACubieWithOneColorTwiceIsUnsolvable)
{
    for (const char* position : {"UF UU", "FFR UF", "UF  RFR ", " UFF"})
        EXPECT_TRUE(PelkosCubeVision::IsCubeUnsolvable(position)) << position;
    // A cubie named twice passes, and so do groups of one or four letters: only a repeat within
    // two or three letters counts.
    for (const char* position : {"", "UF FU  UFR ", "U U", "UUUU"})
        EXPECT_FALSE(PelkosCubeVision::IsCubeUnsolvable(position)) << position;
}

TEST(ColorValidation, AcceptsEveryHoldingAndMendsOneWrongCenter)
{
    for (int holding = 0; holding < StickerCube::kHoldingCount; ++holding)
    {
        const CubeColors truth = ColorsOf(StickerCube::Mixed(holding).Held(holding));
        // One center is overwritten with white. Where it was white already, the cube goes in
        // unchanged and must simply be accepted.
        CubeColors colors = truth;
        (*colors[holding % kFaceCount])[kCenterSquare] = 'W';
        EXPECT_EQ(PelkosCubeVision::ValidateAndFixColors(colors), ERROR_SUCCESS);
        EXPECT_EQ(colors, truth);
    }
}

TEST(ColorValidation, MendsAnyOneMisreadCornerSticker)
{
    const CubeColors truth = ColorsOf(StickerCube::Mixed(7));
    for (int face = 0; face < kFaceCount; ++face)
    {
        for (const int square : {0, 2, 6, 8})
        {
            for (const char letter : std::string_view("WROYGB"))
            {
                // Each round starts from a fresh copy, since the call changes its argument. The
                // true letter is among the six tried, so correct input is covered too.
                CubeColors colors = truth;
                (*colors[face])[square] = letter;
                EXPECT_EQ(PelkosCubeVision::ValidateAndFixColors(colors), ERROR_SUCCESS);
                EXPECT_EQ(colors, truth) << face << ' ' << square << ' ' << letter;
            }
        }
    }
}

TEST(ColorValidation, NamesWhatItCannotMend)
{
    // The solved cube shows white, red, yellow, orange, blue and green on U, R, D, L, B and F.
    const struct
    {
        // Square index and the wrong letter put there. In the last case two centers trade colors,
        // so each color still occurs nine times and counting alone would not reveal it.
        std::vector<std::pair<int, char>> misread;
        PelkosCubeErrors error;
    } cases[] = {
        {{{Square("U1"), 'R'}}, ERROR_SIDECUBIE_MISIDENT},
        {{{Square("U1"), 'R'}, {Square("D1"), 'G'}}, ERROR_TOOMANY_MISIDENTS},
        {{{Square("U0"), 'R'}, {Square("R2"), 'G'}}, ERROR_CORNERCUBIE_MISIDENT},
        {{{Square("U0"), 'B'}, {Square("B0"), 'G'}}, ERROR_SHOULDNEVEROCCUR},
        {{{Square("U4"), 'Y'}, {Square("D4"), 'W'}}, ERROR_CENTERSQUARE_MISIDENT},
    };
    for (const auto& [misread, error] : cases)
    {
        CubeColors colors = ColorsOf(StickerCube());
        for (const auto& [square, letter] : misread)
            SquareOf(colors, square) = letter;
        // Colors that cannot be mended must come back untouched, without a half-finished
        // correction.
        const CubeColors before = colors;
        EXPECT_EQ(NameOf(PelkosCubeVision::ValidateAndFixColors(colors)), NameOf(error));
        EXPECT_EQ(colors, before) << NameOf(error);
    }

    CubeColors unread = ColorsOf(StickerCube());
    unread[5].reset();
    EXPECT_EQ(PelkosCubeVision::ValidateAndFixColors(unread), ERROR_DEBUG);
}

TEST(ColorValidation, ACubeNearlyAllInOneColorHasTooManyMisreadings)
{
    CubeColors colors = ColorsOf(StickerCube());
    // The centers keep their six colors, so each face can still be named and the refusal comes
    // from the other stickers.
    for (int square = 0; square < kCubeSquareCount; ++square)
        if (square % kSquareCount != kCenterSquare)
            SquareOf(colors, square) = 'W';
    EXPECT_EQ(PelkosCubeVision::ValidateAndFixColors(colors), ERROR_TOOMANY_MISIDENTS);
}

} // namespace
} // namespace vision
