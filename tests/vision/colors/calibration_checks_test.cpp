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

bool IsCube(const CubeColors& colors)
{
    const std::string position = PelkosCubeVision::FromColorArrayToCanonicalNotation(colors);
    return !PelkosCubeVision::IsCubeUnsolvable(position) && solver::CubeValidator::ValidateCube(position);
}

bool NoCube(const CubeColors&)
{
    return false;
}

TEST(CalibrationChecks, AWrongCubeThatTheColorsFitWorseThanTheRightOneIsRefused)
{
    // Measured under a harsh lamp, where glare makes red, orange and white look alike. Each time the scoring made a
    // cube of it that is not the one measured:
    const struct
    {
        std::array<std::string, kFaceCount> truth;
        CubeRgbs lamp;
    } measured[] = {
        // U7 is a white that looks most like white and then green, and was given red;
        {{"OGGYOROWY", "YRBGWGWRR", "BWWYROBBO", "WBGBYBWOR", "BRGOBORGR", "OWYYGWGYY"},
         {{
             FaceRgbs{0xD88A5D, 0x73B48E, 0x196E41, 0xAA9022, 0xB1521C, 0x7C1211, 0x7F390C, 0x6E6C66, 0x6F6914},
             FaceRgbs{0xD5BE63, 0xCD7973, 0x193969, 0x1C7446, 0x9B8C79, 0x106039, 0x6E6C67, 0x6E0F0F, 0x620E0E},
             FaceRgbs{0x5F7C9C, 0xCDC3AE, 0x918372, 0xAB9022, 0x991F1D, 0x8F3E0E, 0x0D2A5E, 0x0D2A5D, 0x72350C},
             FaceRgbs{0xC5B9A3, 0x728EA7, 0x196E41, 0x1C3E6E, 0xAD9325, 0x102E60, 0x6E6C67, 0x80390C, 0x620E0E},
             FaceRgbs{0x5F7D9C, 0xCC7A74, 0x196E41, 0xAE4F19, 0x20416F, 0x8F3E0E, 0x6E0F0F, 0x0D5937, 0x620E0E},
             FaceRgbs{0xD88B5D, 0xCDC3AE, 0xA38A1F, 0xAB9022, 0x207748, 0x7C746A, 0x0D5937, 0x7D7115, 0x6F6914},
         }}},
        // two whites and blues and a red and an orange were exchanged: R3 is a white given blue, B3 an orange given
        // red;
        {{"GYWGOOYWR", "RYGWBORGG", "BWOBRBBRR", "BGYBGRORG", "WROOYYWWW", "BYOBWGYOY"},
         {{
             FaceRgbs{0x0C623E, 0x92901B, 0x8A9083, 0x0E6A41, 0xC07033, 0xDAB182, 0x838519, 0x9DA18F, 0xB4504A},
             FaceRgbs{0x6A1111, 0x92901B, 0x147748, 0x77817A, 0x345D91, 0xDAB182, 0x741212, 0x208854, 0x46A573},
             FaceRgbs{0x0C2E69, 0x81897E, 0x9F4E14, 0x0E326F, 0xAB3B37, 0x7EA5BD, 0x0E316D, 0x9D2623, 0xB4504A},
             FaceRgbs{0x0C2E69, 0x107145, 0x9C971E, 0x0E326F, 0x349865, 0xCC8F84, 0x86430E, 0x9C2623, 0x46A573},
             FaceRgbs{0x6A7774, 0x811514, 0x9F4E14, 0x8A440F, 0xBCB63D, 0xD8DE89, 0x747F78, 0x9DA08F, 0xB4BAA5},
             FaceRgbs{0x0C2E69, 0x92901B, 0x9F4E14, 0x0E326F, 0xABAF9B, 0x7ECAA1, 0x838518, 0xB35E20, 0xC5C150},
         }}},
        // two reds and two oranges, two of them near halfway between, were exchanged.
        {{"YRWYOWBOG", "GWYYBGBGB", "OBWRRGYGO", "WWWRGYBOR", "RROBYWRBY", "OBROWYGOG"},
         {{
             FaceRgbs{0xBAB443, 0xC46B67, 0x888D89, 0xB5AF40, 0xD29060, 0x848985, 0x10316F, 0x884616, 0x0D5639},
             FaceRgbs{0x37976D, 0xC4C9BF, 0x98932B, 0xB5AF40, 0x5E81B1, 0x1F744F, 0x10316F, 0x156846, 0x0D2A60},
             FaceRgbs{0xBD7038, 0x6286B6, 0x888D89, 0xA53A38, 0xC06662, 0x1F744F, 0x7F7F1C, 0x156846, 0x6F380E},
             FaceRgbs{0xA9AEA7, 0xC4C9BF, 0x888D89, 0xA43A38, 0x5EB18A, 0x938F29, 0x10316F, 0x884616, 0x601011},
             FaceRgbs{0xA93D3B, 0xC46B67, 0x9B5421, 0x345A97, 0xCFCA68, 0x848985, 0x711415, 0x153571, 0x6D6D17},
             FaceRgbs{0xBD7038, 0x6286B6, 0x882524, 0xB86C35, 0xC0C4BA, 0x938F29, 0x106443, 0x884616, 0x0D5639},
         }}},
    };
    for (const auto& [faces, lamp] : measured)
    {
        const CubeColors truth = ColorsOf(faces);
        const CubeColors assigned = AssignedColors(SelfCalibrate(lamp));
        EXPECT_NE(assigned, truth);
        EXPECT_TRUE(IsCube(assigned));
        EXPECT_TRUE(FitsAnotherCube(lamp, assigned, IsCube)) << faces[0];
        EXPECT_TRUE(FitsAnotherCube(lamp, assigned, [&](const CubeColors& colors) { return colors == truth; }));
    }
}

/// The sticker of the edge of these two colours that has the first.
int EdgeSticker(const CubeColors& cube, char color, char partner)
{
    for (const auto& edge : CubeScoringSystem::m_sideCubies)
        for (const int side : {0, 1})
            if (SquareOf(cube, edge[side]) == color && SquareOf(cube, edge[1 - side]) == partner)
                return edge[side];
    throw std::logic_error("no such edge");
}

TEST(CalibrationChecks, StickersRightlyCorrectedAreTrustedHoweverMany)
{
    // Reds that look orange, each on another cubie: the scoring corrects each, and no other cube fits as well.
    const CubeColors truth = ColorsOf(StickerCube::Mixed(3));
    std::vector<int> reds;
    const auto addRedOf = [&](const auto& cubie) {
        const auto red = std::ranges::find_if(cubie, [&](int square) { return SquareOf(truth, square) == 'R'; });
        if (red != cubie.end())
            reds.push_back(*red);
    };
    std::ranges::for_each(CubeScoringSystem::m_cornerCubies, addRedOf);
    std::ranges::for_each(CubeScoringSystem::m_sideCubies, addRedOf);
    ASSERT_EQ(reds.size(), 8);

    CubeRgbs rgbs = RgbsOf(truth);
    EXPECT_FALSE(FitsAnotherCube(rgbs, truth, IsCube));
    for (size_t corrections = 1; corrections <= reds.size(); ++corrections)
    {
        SquareOf(rgbs, reds[corrections - 1]) = 0xE25C1E;
        EXPECT_EQ(AssignedColors(SelfCalibrate(rgbs)), truth) << corrections;
        EXPECT_FALSE(FitsAnotherCube(rgbs, truth, IsCube)) << corrections;
    }
}

TEST(CalibrationChecks, ReadsWhetherColorsExchangedBetweenCubiesFitAnotherCubeNearlyAsWell)
{
    // Two edges that share a colour, the one red and the other orange, can exchange those two. Alone that is no cube:
    // two edges would be swapped. A second such pair makes one, if it fits the colours nearly as well: here each
    // exchange fits worse by the sum of how much worse orange fits the red sticker and red the orange one.
    const CubeColors truth = ColorsOf(StickerCube::Mixed(3));
    const struct
    {
        std::string partners;
        uint32_t red;
        uint32_t orange;
        bool fitsAnother;
    } cases[] = {
        // Alike, or two exchanges that fit worse by ln 1.19, ln 1.43 or ln 1.71 in all: nearly as well.
        {"", 0xE0501E, 0xE0501E, false},
        {"W", 0xE0501E, 0xE0501E, false},
        {"WY", 0xE0501E, 0xE0501E, true},
        {"GB", 0xE0501E, 0xE0521E, true},
        {"WY", 0xE04F1E, 0xE0531E, true},
        {"WY", 0xE04E1E, 0xE0541E, true},
        // Two exchanges that fit worse by ln 2.46 in all: not nearly as well.
        {"WY", 0xDC4B1E, 0xE0551E, false},
        {"GB", 0xDC4B1E, 0xE0551E, false},
    };
    for (const auto& [partners, red, orange, fitsAnother] : cases)
    {
        CubeRgbs rgbs = RgbsOf(truth);
        for (const char partner : partners)
        {
            SquareOf(rgbs, EdgeSticker(truth, 'R', partner)) = red;
            SquareOf(rgbs, EdgeSticker(truth, 'O', partner)) = orange;
        }
        EXPECT_EQ(FitsAnotherCube(rgbs, truth, IsCube), fitsAnother) << partners << std::hex << ' ' << orange;
        EXPECT_FALSE(FitsAnotherCube(rgbs, truth, NoCube)) << partners;
    }
}

TEST(CalibrationChecks, AnyColorMayBeTheRightOneHoweverFarTheStickerLooksFromIt)
{
    // The scoring exchanged the reds and oranges of two pairs of edges. Three of the four stickers look just like
    // their own colours; the fourth, a red washed out by glare, looks just like orange, which fits it far better than
    // red does. Still the cube measured fits the colours much better than the one read.
    const CubeColors truth = ColorsOf(StickerCube::Mixed(3));
    CubeColors read = truth;
    CubeRgbs rgbs = RgbsOf(truth);
    for (const char partner : {'W', 'Y'})
    {
        const int red = EdgeSticker(truth, 'R', partner);
        const int orange = EdgeSticker(truth, 'O', partner);
        SquareOf(read, red) = 'O';
        SquareOf(read, orange) = 'R';
    }
    SquareOf(rgbs, EdgeSticker(truth, 'R', 'W')) = TypicalRgb('O');
    ASSERT_TRUE(IsCube(read));
    EXPECT_TRUE(FitsAnotherCube(rgbs, read, IsCube));
    EXPECT_FALSE(FitsAnotherCube(rgbs, truth, IsCube));
}

TEST(CalibrationChecks, ASearchThatGivesUpCountsAsFindingAnotherCube)
{
    // Where every sticker looks alike, every cube fits the colours as well as any other: too many to look through.
    CubeRgbs grey;
    for (auto& face : grey)
        face.emplace().fill(0x808080);
    const CubeColors truth = ColorsOf(StickerCube::Mixed(3));
    EXPECT_TRUE(FitsAnotherCube(grey, truth, NoCube));
    EXPECT_FALSE(FitsAnotherCube(RgbsOf(truth), truth, NoCube));
}

} // namespace
} // namespace vision
