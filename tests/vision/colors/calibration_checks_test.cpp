#include "solver/cube_validator.h"
#include "vision/colors/calibration_checks.h"
#include "vision/colors/cube_layout.h"
#include "vision/colors/cube_scoring_system.h"
#include "vision/colors/self_calibration.h"
#include "vision/cube_fixtures.h"
#include "vision/pelkos_cube_vision.h"

#include <gmock/gmock.h>

namespace vision {
namespace {

using sim::StickerCube;

CubeColors AssignedColors(const CalibratedCube& cube)
{
    CubeColors assigned;
    std::ranges::transform(cube, assigned.begin(), &CalibratedFace::assigned);
    return assigned;
}

TEST(CalibrationChecks, ACubeMadeWholeWithAColorThatNothingMeasuredSpeaksForIsAGuess)
{
    // Measured under a harsh lamp, where glare makes red, orange and white look alike.
    const CubeColors truth = ColorsOf({"OGGYOROWY", "YRBGWGWRR", "BWWYROBBO", "WBGBYBWOR", "BRGOBORGR", "OWYYGWGYY"});
    const CubeRgbs lamp = {{
        FaceRgbs{0xD88A5D, 0x73B48E, 0x196E41, 0xAA9022, 0xB1521C, 0x7C1211, 0x7F390C, 0x6E6C66, 0x6F6914},
        FaceRgbs{0xD5BE63, 0xCD7973, 0x193969, 0x1C7446, 0x9B8C79, 0x106039, 0x6E6C67, 0x6E0F0F, 0x620E0E},
        FaceRgbs{0x5F7C9C, 0xCDC3AE, 0x918372, 0xAB9022, 0x991F1D, 0x8F3E0E, 0x0D2A5E, 0x0D2A5D, 0x72350C},
        FaceRgbs{0xC5B9A3, 0x728EA7, 0x196E41, 0x1C3E6E, 0xAD9325, 0x102E60, 0x6E6C67, 0x80390C, 0x620E0E},
        FaceRgbs{0x5F7D9C, 0xCC7A74, 0x196E41, 0xAE4F19, 0x20416F, 0x8F3E0E, 0x6E0F0F, 0x0D5937, 0x620E0E},
        FaceRgbs{0xD88B5D, 0xCDC3AE, 0xA38A1F, 0xAB9022, 0x207748, 0x7C746A, 0x0D5937, 0x7D7115, 0x6F6914},
    }};
    const CalibratedCube cube = SelfCalibrate(lamp);
    const CubeColors assigned = AssignedColors(cube);

    // A cube, but not this one: U7 is a white that looks most like white and then green, and was given red.
    EXPECT_NE(assigned, truth);
    EXPECT_EQ(cube[0].nearest[7], 'W');
    EXPECT_EQ(cube[0].assigned[7], 'R');
    EXPECT_FALSE(PelkosCubeVision::IsCubeUnsolvable(PelkosCubeVision::FromColorArrayToCanonicalNotation(assigned)));
    EXPECT_FALSE(FitsMeasuredColors(lamp, assigned));
}

TEST(CalibrationChecks, ACubeCorrectedOnMoreThanThreeStickersIsAGuess)
{
    // Reds that look orange, each on another cubie: each is rightly corrected, but only three corrections are trusted.
    const CubeColors truth = ColorsOf(StickerCube::Mixed(3));
    std::vector<int> reds;
    const auto addRedOf = [&](const auto& cubie) {
        const auto red = std::ranges::find_if(cubie, [&](int square) { return SquareOf(truth, square) == 'R'; });
        if (red != cubie.end())
            reds.push_back(*red);
    };
    std::ranges::for_each(CubeScoringSystem::m_cornerCubies, addRedOf);
    std::ranges::for_each(CubeScoringSystem::m_sideCubies, addRedOf);
    ASSERT_GT(reds.size(), kMostCorrections);

    CubeRgbs rgbs = RgbsOf(truth);
    EXPECT_TRUE(FitsMeasuredColors(rgbs, truth));
    for (size_t corrections = 1; corrections <= reds.size(); ++corrections)
    {
        SquareOf(rgbs, reds[corrections - 1]) = 0xE25C1E;
        EXPECT_EQ(FitsMeasuredColors(rgbs, truth), corrections <= kMostCorrections) << corrections;
    }
}

TEST(CalibrationChecks, AWrongCubeThatFitsEveryStickersTwoNearestColorsIsRefusedForItsCorrections)
{
    // Measured under a harsh lamp. Two whites and blues and a red and an orange were misread, and make a cube.
    const CubeColors truth = ColorsOf({"GYWGOOYWR", "RYGWBORGG", "BWOBRBBRR", "BGYBGRORG", "WROOYYWWW", "BYOBWGYOY"});
    const CubeRgbs lamp = {{
        FaceRgbs{0x0C623E, 0x92901B, 0x8A9083, 0x0E6A41, 0xC07033, 0xDAB182, 0x838519, 0x9DA18F, 0xB4504A},
        FaceRgbs{0x6A1111, 0x92901B, 0x147748, 0x77817A, 0x345D91, 0xDAB182, 0x741212, 0x208854, 0x46A573},
        FaceRgbs{0x0C2E69, 0x81897E, 0x9F4E14, 0x0E326F, 0xAB3B37, 0x7EA5BD, 0x0E316D, 0x9D2623, 0xB4504A},
        FaceRgbs{0x0C2E69, 0x107145, 0x9C971E, 0x0E326F, 0x349865, 0xCC8F84, 0x86430E, 0x9C2623, 0x46A573},
        FaceRgbs{0x6A7774, 0x811514, 0x9F4E14, 0x8A440F, 0xBCB63D, 0xD8DE89, 0x747F78, 0x9DA08F, 0xB4BAA5},
        FaceRgbs{0x0C2E69, 0x92901B, 0x9F4E14, 0x0E326F, 0xABAF9B, 0x7ECAA1, 0x838518, 0xB35E20, 0xC5C150},
    }};
    const CalibratedCube cube = SelfCalibrate(lamp);
    const CubeColors assigned = AssignedColors(cube);

    // R3 is a white that looks most like white and was given blue, its second nearest; B3 an orange given red.
    EXPECT_NE(assigned, truth);
    EXPECT_THAT(std::make_tuple(cube[1].nearest[3], cube[1].assigned[3], cube[4].nearest[3], cube[4].assigned[3]),
                testing::FieldsAre('W', 'B', 'O', 'R'));
    EXPECT_FALSE(PelkosCubeVision::IsCubeUnsolvable(PelkosCubeVision::FromColorArrayToCanonicalNotation(assigned)));
    EXPECT_FALSE(FitsMeasuredColors(lamp, assigned));
}

bool IsCube(const CubeColors& colors)
{
    const std::string position = PelkosCubeVision::FromColorArrayToCanonicalNotation(colors);
    return !PelkosCubeVision::IsCubeUnsolvable(position) && solver::CubeValidator::ValidateCube(position);
}

/// The square of the `color` sticker on the edge whose other sticker is `partner`.
int EdgeSticker(const CubeColors& cube, char color, char partner)
{
    for (const auto& edge : CubeScoringSystem::m_sideCubies)
        for (const int side : {0, 1})
            if (SquareOf(cube, edge[side]) == color && SquareOf(cube, edge[1 - side]) == partner)
                return edge[side];
    throw std::logic_error("no such edge");
}

TEST(CalibrationChecks, ReadsThatDoubtfulColorsCouldBeExchangedForAnotherCube)
{
    // Two edges that share a colour, the one red and the other orange, can exchange those two. Alone that is no cube:
    // two edges would be swapped. A second such pair makes one, if the red and the orange stickers look nearly alike.
    const CubeColors truth = ColorsOf(StickerCube::Mixed(3));
    const auto stickerOf = [&](char color, char partner) { return EdgeSticker(truth, color, partner); };
    constexpr uint32_t kHalfway = 0xE0501E; // red, with orange hardly farther
    constexpr uint32_t kReddish = 0xDC4B1E; // red, with orange 1.3 times as far
    constexpr uint32_t kOrangish = 0xE1571E;
    // Exchanging these two fits worse by ln 1.09, and exchanging the second pair by ln 1.20: in all by ln 1.19 or 1.43.
    constexpr uint32_t kNearlyRed = 0xE04F1E;
    constexpr uint32_t kNearlyOrange = 0xE0521E;
    constexpr uint32_t kFartherOrange = 0xE0531E;

    const struct
    {
        std::string partners;
        uint32_t red;
        uint32_t orange;
        bool fitsAnother;
    } cases[] = {
        {"", kHalfway, kHalfway, false},           {"W", kHalfway, kHalfway, false},
        {"WY", kHalfway, kHalfway, true},          {"GB", kHalfway, kHalfway, true},
        {"WY", kReddish, kOrangish, false},        {"WY", kHalfway, kNearlyOrange, true},
        {"GB", kHalfway, kNearlyOrange, true},     {"WY", kNearlyRed, kFartherOrange, false},
        {"GB", kNearlyRed, kFartherOrange, false},
    };
    for (const auto& [partners, red, orange, fitsAnother] : cases)
    {
        CubeRgbs rgbs = RgbsOf(truth);
        for (const char partner : partners)
        {
            SquareOf(rgbs, stickerOf('R', partner)) = red;
            SquareOf(rgbs, stickerOf('O', partner)) = orange;
        }
        EXPECT_EQ(FitsAnotherCube(rgbs, truth, IsCube), fitsAnother) << partners << std::hex << ' ' << red;
        EXPECT_FALSE(FitsAnotherCube(rgbs, truth, [](const CubeColors&) { return false; })) << partners;
    }
}

TEST(CalibrationChecks, AWrongCubeThatTheColorsFitNoBetterThanAnotherIsAGuess)
{
    // Measured under a harsh lamp: two reds and two oranges, two of them near halfway between, were misread.
    const CubeColors truth = ColorsOf({"YRWYOWBOG", "GWYYBGBGB", "OBWRRGYGO", "WWWRGYBOR", "RROBYWRBY", "OBROWYGOG"});
    const CubeRgbs lamp = {{
        FaceRgbs{0xBAB443, 0xC46B67, 0x888D89, 0xB5AF40, 0xD29060, 0x848985, 0x10316F, 0x884616, 0x0D5639},
        FaceRgbs{0x37976D, 0xC4C9BF, 0x98932B, 0xB5AF40, 0x5E81B1, 0x1F744F, 0x10316F, 0x156846, 0x0D2A60},
        FaceRgbs{0xBD7038, 0x6286B6, 0x888D89, 0xA53A38, 0xC06662, 0x1F744F, 0x7F7F1C, 0x156846, 0x6F380E},
        FaceRgbs{0xA9AEA7, 0xC4C9BF, 0x888D89, 0xA43A38, 0x5EB18A, 0x938F29, 0x10316F, 0x884616, 0x601011},
        FaceRgbs{0xA93D3B, 0xC46B67, 0x9B5421, 0x345A97, 0xCFCA68, 0x848985, 0x711415, 0x153571, 0x6D6D17},
        FaceRgbs{0xBD7038, 0x6286B6, 0x882524, 0xB86C35, 0xC0C4BA, 0x938F29, 0x106443, 0x884616, 0x0D5639},
    }};
    const CubeColors assigned = AssignedColors(SelfCalibrate(lamp));
    EXPECT_NE(assigned, truth);
    EXPECT_TRUE(IsCube(assigned));
    EXPECT_TRUE(FitsAnotherCube(lamp, assigned, IsCube));
}

TEST(CalibrationChecks, OnlyColorsThatFitAStickerLessThanOneAndAHalfTimesAsBadlyAreInDoubt)
{
    // Two pairs of edges could exchange their reds and oranges. In the first pair both stickers lie halfway; in the
    // second the red one looks 1.95 times as far from orange as from red, and the orange one just as much like red.
    // Exchanging both would fit the colours no worse, but orange is not in doubt for that red sticker.
    const CubeColors truth = ColorsOf(StickerCube::Mixed(3));
    CubeRgbs rgbs = RgbsOf(truth);
    const auto stickerOf = [&](char color, char partner) { return EdgeSticker(truth, color, partner); };
    SquareOf(rgbs, stickerOf('R', 'W')) = 0xE0501E;
    SquareOf(rgbs, stickerOf('O', 'W')) = 0xE0501E;
    SquareOf(rgbs, stickerOf('R', 'Y')) = 0xD8421E;
    SquareOf(rgbs, stickerOf('O', 'Y')) = 0xD8421E;
    EXPECT_FALSE(FitsAnotherCube(rgbs, truth, IsCube));
    SquareOf(rgbs, stickerOf('R', 'Y')) = 0xDC4B1E; // 1.3 times as far
    SquareOf(rgbs, stickerOf('O', 'Y')) = 0xDC4B1E;
    EXPECT_TRUE(FitsAnotherCube(rgbs, truth, IsCube));
}

TEST(CalibrationChecks, ASearchThatGivesUpCountsAsFindingAnotherCube)
{
    // Where every sticker looks alike, every cube fits the colours as well as any other: too many to look through.
    CubeRgbs grey;
    for (auto& face : grey)
        face.emplace().fill(0x808080);
    const CubeColors truth = ColorsOf(StickerCube::Mixed(3));
    const auto noCube = [](const CubeColors&) { return false; };
    EXPECT_TRUE(FitsAnotherCube(grey, truth, noCube));
    EXPECT_FALSE(FitsAnotherCube(RgbsOf(truth), truth, noCube));
}

TEST(CalibrationChecks, ACubeIsTrustedOnlyWhenBothChecksPassIt)
{
    const CubeColors truth = ColorsOf(StickerCube::Mixed(3));
    const auto measured = [&](std::initializer_list<std::pair<int, uint32_t>> changed) {
        CubeRgbs rgbs = RgbsOf(truth);
        for (const auto& [square, rgb] : changed)
            SquareOf(rgbs, square) = rgb;
        return rgbs;
    };
    constexpr uint32_t kHalfway = 0xE0501E;     // red, with orange hardly farther
    constexpr uint32_t kLooksOrange = 0xE25C1E; // a red nearer to orange than to red
    std::vector<int> reds;
    for (const auto& edge : CubeScoringSystem::m_sideCubies)
        for (const int square : edge)
            if (SquareOf(truth, square) == 'R')
                reds.push_back(square);
    ASSERT_GT(reds.size(), kMostCorrections);

    const struct
    {
        const char* what;
        CubeRgbs rgbs;
        bool fitsMeasured;
        bool fitsAnother;
    } cases[] = {
        {"as painted", RgbsOf(truth), true, false},
        {"two pairs of edges that could exchange red and orange",
         measured({{EdgeSticker(truth, 'R', 'W'), kHalfway},
                   {EdgeSticker(truth, 'O', 'W'), kHalfway},
                   {EdgeSticker(truth, 'R', 'Y'), kHalfway},
                   {EdgeSticker(truth, 'O', 'Y'), kHalfway}}),
         true, true},
        {"four reds corrected",
         measured({{reds[0], kLooksOrange}, {reds[1], kLooksOrange}, {reds[2], kLooksOrange}, {reds[3], kLooksOrange}}),
         false, false},
    };
    for (const auto& [what, rgbs, fitsMeasured, fitsAnother] : cases)
    {
        // Each refusal comes from one check alone, so that the decision must ask both.
        ASSERT_EQ(FitsMeasuredColors(rgbs, truth), fitsMeasured) << what;
        ASSERT_EQ(FitsAnotherCube(rgbs, truth, IsCube), fitsAnother) << what;
        EXPECT_EQ(TrustsCalibratedCube(rgbs, truth, IsCube), fitsMeasured && !fitsAnother) << what;
    }
}

} // namespace
} // namespace vision
