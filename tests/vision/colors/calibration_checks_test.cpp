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

/// The square of the `color` sticker on the edge whose other sticker is `partner`.
int EdgeSticker(const CubeColors& cube, char color, char partner)
{
    for (const auto& edge : CubeScoringSystem::m_sideCubies)
        for (const int side : {0, 1})
            if (SquareOf(cube, edge[side]) == color && SquareOf(cube, edge[1 - side]) == partner)
                return edge[side];
    throw std::logic_error("no such edge");
}

/// A red and an orange measured on the two edges that share `partner`.
struct RedAndOrange
{
    char partner;
    uint32_t red;
    uint32_t orange;
};

CubeRgbs Measured(const CubeColors& truth, std::initializer_list<RedAndOrange> pairs)
{
    CubeRgbs rgbs = RgbsOf(truth);
    for (const auto& [partner, red, orange] : pairs)
    {
        SquareOf(rgbs, EdgeSticker(truth, 'R', partner)) = red;
        SquareOf(rgbs, EdgeSticker(truth, 'O', partner)) = orange;
    }
    return rgbs;
}

/// The cube with the red and the orange exchanged on the two edges that share each of `partners`.
CubeColors Exchanged(const CubeColors& truth, std::initializer_list<char> partners)
{
    CubeColors exchanged = truth;
    for (const char partner : partners)
        std::swap(SquareOf(exchanged, EdgeSticker(truth, 'R', partner)),
                  SquareOf(exchanged, EdgeSticker(truth, 'O', partner)));
    return exchanged;
}

TEST(CalibrationChecks, WrongCubesReadUnderALampFitAnotherCube)
{
    // Glare makes red, orange and white look alike, and shade darkens a centre. Each reading is a real cube, and wrong.
    const struct
    {
        const char* what;
        CubeColors truth;
        CubeRgbs lamp;
    } cases[] = {
        {"a white given red, a colour it looks like less than like white or green",
         ColorsOf({"OGGYOROWY", "YRBGWGWRR", "BWWYROBBO", "WBGBYBWOR", "BRGOBORGR", "OWYYGWGYY"}),
         {{
             FaceRgbs{0xD88A5D, 0x73B48E, 0x196E41, 0xAA9022, 0xB1521C, 0x7C1211, 0x7F390C, 0x6E6C66, 0x6F6914},
             FaceRgbs{0xD5BE63, 0xCD7973, 0x193969, 0x1C7446, 0x9B8C79, 0x106039, 0x6E6C67, 0x6E0F0F, 0x620E0E},
             FaceRgbs{0x5F7C9C, 0xCDC3AE, 0x918372, 0xAB9022, 0x991F1D, 0x8F3E0E, 0x0D2A5E, 0x0D2A5D, 0x72350C},
             FaceRgbs{0xC5B9A3, 0x728EA7, 0x196E41, 0x1C3E6E, 0xAD9325, 0x102E60, 0x6E6C67, 0x80390C, 0x620E0E},
             FaceRgbs{0x5F7D9C, 0xCC7A74, 0x196E41, 0xAE4F19, 0x20416F, 0x8F3E0E, 0x6E0F0F, 0x0D5937, 0x620E0E},
             FaceRgbs{0xD88B5D, 0xCDC3AE, 0xA38A1F, 0xAB9022, 0x207748, 0x7C746A, 0x0D5937, 0x7D7115, 0x6F6914},
         }}},
        {"two whites and blues and a red and an orange, each given one of its two nearest colours",
         ColorsOf({"GYWGOOYWR", "RYGWBORGG", "BWOBRBBRR", "BGYBGRORG", "WROOYYWWW", "BYOBWGYOY"}),
         {{
             FaceRgbs{0x0C623E, 0x92901B, 0x8A9083, 0x0E6A41, 0xC07033, 0xDAB182, 0x838519, 0x9DA18F, 0xB4504A},
             FaceRgbs{0x6A1111, 0x92901B, 0x147748, 0x77817A, 0x345D91, 0xDAB182, 0x741212, 0x208854, 0x46A573},
             FaceRgbs{0x0C2E69, 0x81897E, 0x9F4E14, 0x0E326F, 0xAB3B37, 0x7EA5BD, 0x0E316D, 0x9D2623, 0xB4504A},
             FaceRgbs{0x0C2E69, 0x107145, 0x9C971E, 0x0E326F, 0x349865, 0xCC8F84, 0x86430E, 0x9C2623, 0x46A573},
             FaceRgbs{0x6A7774, 0x811514, 0x9F4E14, 0x8A440F, 0xBCB63D, 0xD8DE89, 0x747F78, 0x9DA08F, 0xB4BAA5},
             FaceRgbs{0x0C2E69, 0x92901B, 0x9F4E14, 0x0E326F, 0xABAF9B, 0x7ECAA1, 0x838518, 0xB35E20, 0xC5C150},
         }}},
        {"two reds and two oranges, two of them near halfway between",
         ColorsOf({"YRWYOWBOG", "GWYYBGBGB", "OBWRRGYGO", "WWWRGYBOR", "RROBYWRBY", "OBROWYGOG"}),
         {{
             FaceRgbs{0xBAB443, 0xC46B67, 0x888D89, 0xB5AF40, 0xD29060, 0x848985, 0x10316F, 0x884616, 0x0D5639},
             FaceRgbs{0x37976D, 0xC4C9BF, 0x98932B, 0xB5AF40, 0x5E81B1, 0x1F744F, 0x10316F, 0x156846, 0x0D2A60},
             FaceRgbs{0xBD7038, 0x6286B6, 0x888D89, 0xA53A38, 0xC06662, 0x1F744F, 0x7F7F1C, 0x156846, 0x6F380E},
             FaceRgbs{0xA9AEA7, 0xC4C9BF, 0x888D89, 0xA43A38, 0x5EB18A, 0x938F29, 0x10316F, 0x884616, 0x601011},
             FaceRgbs{0xA93D3B, 0xC46B67, 0x9B5421, 0x345A97, 0xCFCA68, 0x848985, 0x711415, 0x153571, 0x6D6D17},
             FaceRgbs{0xBD7038, 0x6286B6, 0x882524, 0xB86C35, 0xC0C4BA, 0x938F29, 0x106443, 0x884616, 0x0D5639},
         }}},
        {"an orange and a red exchanged, and a white and a blue: the colours fit this cube better than the right one",
         ColorsOf({"RYRRBBGYR", "WOYRRBGGB", "YWBOGOBWB", "OBWGOGGRR", "YYWGYWOBO", "GRYOWWWYO"}),
         {{
             FaceRgbs{0x4D0C0D, 0x595913, 0x4E0C0D, 0x5C1213, 0x2D4877, 0x10295B, 0x1E6246, 0xE5DEAF, 0x762222},
             FaceRgbs{0x4D5359, 0x5B2D0B, 0x585812, 0x5C1213, 0x86302F, 0x10295B, 0x1E6246, 0xAAD2BD, 0x203A6A},
             FaceRgbs{0x575712, 0x4F555B, 0x092152, 0x693510, 0x2D7254, 0x6A3510, 0x1E3969, 0xDEDCD2, 0x203A6B},
             FaceRgbs{0x592C0B, 0x092153, 0x4E545A, 0x0F4F37, 0x96562D, 0x0F5038, 0x1E6246, 0xDEB0AC, 0x762222},
             FaceRgbs{0x575712, 0x595913, 0x4E545A, 0x0F4F37, 0x948835, 0x5D6063, 0x84461E, 0xAABCCE, 0x854720},
             FaceRgbs{0x094530, 0x4F0C0D, 0x585812, 0x693410, 0x86837F, 0x5C6063, 0x747372, 0xE5DEAF, 0x854720},
         }}},
        {"on two edges a red and an orange that both look orange, the red a shade more so: the scoring gives each red "
         "the orange, and the colours fit the right cube a little better than the cube read",
         ColorsOf(StickerCube::Mixed(3)),
         Measured(ColorsOf(StickerCube::Mixed(3)), {{'W', 0xDE6114, 0xCD6F12}, {'Y', 0xEC6D1D, 0xDC6E0C}})},
    };
    for (const auto& [what, truth, lamp] : cases)
    {
        const CubeColors assigned = AssignedColors(SelfCalibrate(lamp));
        EXPECT_NE(assigned, truth) << what;
        EXPECT_TRUE(IsCube(assigned)) << what;
        EXPECT_TRUE(FitsAnotherCube(lamp, assigned, IsCube)) << what;
    }
}

TEST(CalibrationChecks, ARightCubeIsTrustedHoweverManyStickersWereCorrected)
{
    // Reds that look orange, each on another cubie: each is rightly corrected, and no other cube comes near.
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
        EXPECT_FALSE(FitsAnotherCube(rgbs, truth, IsCube)) << corrections;
    }

    // Measured under a harsh lamp and read right. Five stickers were corrected, three of them to a colour that is
    // neither of their two nearest centres.
    const CubeColors lamp = ColorsOf({"YRGWYOOBR", "WYORGGRBY", "WWRYWBBOW", "YOBRBGGBB", "GGBWOYOGR", "WWOORRYYG"});
    const CubeRgbs measured = {{
        FaceRgbs{0x6C7217, 0x7C1413, 0x7FC39E, 0x5A676B, 0x6F7016, 0x863F0F, 0x63340C, 0x092459, 0x500D0D},
        FaceRgbs{0x606C70, 0x8C841A, 0xDDAB81, 0x5A0E0F, 0x0C5839, 0x10613C, 0x550E0F, 0x092459, 0x5A5F13},
        FaceRgbs{0x606C70, 0x7C7E77, 0xCF8A82, 0x666C16, 0x626A6A, 0x102F64, 0x0A265D, 0x5F320B, 0x505A5D},
        FaceRgbs{0x6C7217, 0x8F4410, 0x7F9FB7, 0x5A0E0F, 0x0C2A61, 0x10613C, 0x0A5137, 0x0A2459, 0x092355},
        FaceRgbs{0x0B593C, 0x106941, 0x7F9FB7, 0x5A676B, 0x71390D, 0x837B18, 0x63340C, 0x0A4D34, 0x500D0D},
        FaceRgbs{0x5F6C70, 0x7C7E77, 0xDDAB81, 0x68360C, 0x620F10, 0x741312, 0x606715, 0x5D6214, 0x094A32},
    }};
    const CalibratedCube cube = SelfCalibrate(measured);
    ASSERT_EQ(AssignedColors(cube), lamp);
    int corrected = 0;
    int outsideTwoNearest = 0;
    for (int square = 0; square < kCubeSquareCount; ++square)
    {
        const char letter = SquareOf(lamp, square);
        const ClosestColorsInfo closest = FindClosestColor(SquareOf(measured, square), CentersOf(measured));
        const auto centerLetter = [&](int face) { return lamp[face].value()[kCenterSquare]; };
        corrected += letter != centerLetter(closest.FoundIndex);
        outsideTwoNearest +=
            letter != centerLetter(closest.FoundIndex) && letter != centerLetter(closest.SecondFoundIndex);
    }
    EXPECT_EQ(corrected, 5);
    EXPECT_EQ(outsideTwoNearest, 3);
    EXPECT_FALSE(FitsAnotherCube(measured, lamp, IsCube));
}

TEST(CalibrationChecks, AnotherCubeFitsNearlyAsWellWhenItFitsWorseByLessThanOneStickerTwoAndAHalfTimesAsFar)
{
    // Two edges that share a colour, the one red and the other orange, can exchange those two. Alone that is no cube:
    // two edges would be swapped. A second such pair makes one. How much worse it fits is what each of the four
    // stickers loses, given as the ratio of its distance from the exchanged colour to that from its own.
    const CubeColors truth = ColorsOf(StickerCube::Mixed(3));
    constexpr uint32_t kHalfway = 0xE0501E;      // red, with orange 1.045 times as far
    constexpr uint32_t kNearlyRed = 0xE04F1E;    // red, 1.092
    constexpr uint32_t kReddish = 0xDC4B1E;      // red, 1.305
    constexpr uint32_t kNearlyOrange = 0xE0521E; // orange, with red 1.046 times as far
    constexpr uint32_t kCloseOrange = 0xE0531E;  // orange, 1.095
    constexpr uint32_t kRedOrange = 0xE25C1E;    // orange, 1.691

    const struct
    {
        const char* what;
        CubeRgbs rgbs;
        bool fitsAnother;
    } cases[] = {
        {"as painted", RgbsOf(truth), false},
        {"one pair halfway", Measured(truth, {{'W', kHalfway, kHalfway}}), false},
        {"two pairs halfway", Measured(truth, {{'W', kHalfway, kHalfway}, {'Y', kHalfway, kHalfway}}), true},
        {"two other pairs halfway", Measured(truth, {{'G', kHalfway, kHalfway}, {'B', kHalfway, kHalfway}}), true},
        {"worse by 1.305 x 1.691 x 1.045 x 1.046, 2.41 in all",
         Measured(truth, {{'W', kReddish, kRedOrange}, {'Y', kHalfway, kNearlyOrange}}), true},
        {"worse by 1.305 x 1.691 x 1.092 x 1.095, 2.64 in all",
         Measured(truth, {{'W', kReddish, kRedOrange}, {'Y', kNearlyRed, kCloseOrange}}), false},
    };
    for (const auto& [what, rgbs, fitsAnother] : cases)
    {
        EXPECT_EQ(FitsAnotherCube(rgbs, truth, IsCube), fitsAnother) << what;
        EXPECT_FALSE(FitsAnotherCube(rgbs, truth, [](const CubeColors&) { return false; })) << what;
    }

    // Read with both pairs exchanged, the cube read is real and wrong, and the true cube fits the colours a little
    // better: however little, that counts against the cube read.
    const CubeColors exchanged = Exchanged(truth, {'W', 'Y'});
    ASSERT_TRUE(IsCube(exchanged));
    EXPECT_TRUE(FitsAnotherCube(Measured(truth, {{'W', kHalfway, kNearlyOrange}, {'Y', kHalfway, kNearlyOrange}}),
                                exchanged, IsCube));
}

TEST(CalibrationChecks, AStickerFarFromEveryColorItMayHaveStillCountsForTheCubeAsAWhole)
{
    // The red and the orange that go with white both look plain orange, far from red, and the other pair lies halfway.
    // Which edge has the red is a guess, whichever cube was read.
    const CubeColors truth = ColorsOf(StickerCube::Mixed(3));
    const CubeRgbs rgbs = Measured(truth, {{'W', TypicalRgb('O'), TypicalRgb('O')}, {'Y', 0xE0501E, 0xE0501E}});
    const CubeColors exchanged = Exchanged(truth, {'W', 'Y'});
    ASSERT_TRUE(IsCube(exchanged));
    EXPECT_TRUE(FitsAnotherCube(rgbs, truth, IsCube));
    EXPECT_TRUE(FitsAnotherCube(rgbs, exchanged, IsCube));
}

TEST(CalibrationChecks, ASearchGivesUpAfterAHundredThousandStepsAndThatCountsAsFindingAnotherCube)
{
    // Where every sticker looks alike, every cube fits the colours as well as any other: too many to look through.
    CubeRgbs grey;
    for (auto& face : grey)
        face.emplace().fill(0x808080);
    const CubeColors truth = ColorsOf(StickerCube::Mixed(3));
    const auto noCube = [](const CubeColors&) { return false; };
    const OtherCubeSearch endless = SearchForAnotherCube(grey, truth, noCube);
    EXPECT_TRUE(endless.gaveUp);
    EXPECT_FALSE(endless.found);
    EXPECT_EQ(endless.steps, 100'000);
    EXPECT_TRUE(FitsAnotherCube(grey, truth, noCube));
    EXPECT_FALSE(FitsAnotherCube(RgbsOf(truth), truth, noCube));

    // Seventeen pale grey stickers leave so many cubes within the margin that the search takes more than half its
    // steps to find that none of them is a real cube. It decides, and the cube is trusted.
    CubeRgbs pale = RgbsOf(truth);
    for (const int square : {2, 3, 7, 8, 9, 15, 18, 28, 32, 34, 36, 38, 41, 42, 44, 46, 53})
        SquareOf(pale, square) = 0xB0B0B0;
    const OtherCubeSearch decided = SearchForAnotherCube(pale, truth, IsCube);
    EXPECT_FALSE(decided.gaveUp);
    EXPECT_FALSE(decided.found);
    EXPECT_GT(decided.steps, 50'000);
    EXPECT_FALSE(FitsAnotherCube(pale, truth, IsCube));
}

} // namespace
} // namespace vision
