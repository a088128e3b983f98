#include "vision/canny_contour_detector.h"
#include "vision/colors/cube_layout.h"
#include "vision/colors/cube_scoring_system.h"
#include "vision/cube_fixtures.h"
#include "vision/pelkos_cube_vision.h"

#include <gmock/gmock.h>

namespace vision {
namespace {

using sim::StickerCube;

CenterRgbs CentersOf(std::string_view order)
{
    CenterRgbs centers;
    std::ranges::transform(order, centers.begin(), TypicalRgb);
    return centers;
}

TEST(SelfCalibration, NamesTheCentersWhateverTheHueOfWhiteAndOnEitherSideOfZeroForRed)
{
    for (const std::string_view order : kCenterOrders)
    {
        for (const uint32_t white : {0xE0E0E0, 0xE6D7C8, 0xDCE6C8, 0xC8E1E6, 0xDCC8E6})
        {
            for (const uint32_t red : {0xC8281E, 0xC81E32})
            {
                CenterRgbs centers = CentersOf(order);
                centers.at(order.find('W')) = white;
                centers.at(order.find('R')) = red;
                EXPECT_EQ(CannyContourDetector::WhichFaceIsWhich(centers), order) << std::hex << white << ' ' << red;
            }
        }
    }
}

TEST(SelfCalibration, TheNearerCenterGetsTheHigherScore)
{
    CenterRgbs centers = CentersOf("WRYOBG");
    const ClosestColorsInfo reddish = CannyContourDetector::FindClosestColor(0xD23A1E, centers);
    EXPECT_THAT(reddish, testing::FieldsAre(1, 3, testing::Gt(0.5), testing::DoubleNear(1 - reddish.Score1, 1e-12)));
    EXPECT_THAT(CannyContourDetector::FindClosestColor(centers[3], centers), testing::FieldsAre(3, 1, 1.0, 0.0));

    centers[5] = centers[2];
    EXPECT_THAT(CannyContourDetector::FindClosestColor(centers[5], centers), testing::FieldsAre(2, 5, 0.5, 0.5));
}

TEST(SelfCalibration, CorrectsAnyOneRedStickerThatLooksMoreLikeOrange)
{
    const CubeColors truth = ColorsOf(StickerCube::Mixed(3));
    for (int square = 0; square < kCubeSquareCount; ++square)
    {
        if (SquareOf(truth, square) != 'R' || square % kSquareCount == kCenterSquare)
            continue;
        CubeRgbs rgbs = RgbsOf(truth);
        SquareOf(rgbs, square) = 0xE25C1E;

        const CalibratedCube cube = SelfCalibrate(rgbs);
        EXPECT_EQ(cube[square / kSquareCount].nearest[square % kSquareCount], 'O');
        for (int face = 0; face < kFaceCount; ++face)
        {
            EXPECT_EQ(cube[face].assigned, truth[face]) << square;
            EXPECT_EQ(cube[face].references, RgbsOf(truth)[face]) << square;
        }
        EXPECT_TRUE(FitsMeasuredColors(rgbs, truth)) << square;
    }
    EXPECT_TRUE(FitsMeasuredColors(RgbsOf(truth), truth));
}

TEST(SelfCalibration, ACubeMadeWholeWithAColorThatNothingMeasuredSpeaksForIsAGuess)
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
    CubeColors assigned;
    std::ranges::transform(cube, assigned.begin(), &CalibratedFace::assigned);

    // A cube, but not this one: U7 is a white that looks most like white and then green, and was given red.
    EXPECT_NE(assigned, truth);
    EXPECT_EQ(cube[0].nearest[7], 'W');
    EXPECT_EQ(cube[0].assigned[7], 'R');
    EXPECT_FALSE(PelkosCubeVision::IsCubeUnsolvable(PelkosCubeVision::FromColorArrayToCanonicalNotation(assigned)));
    EXPECT_FALSE(FitsMeasuredColors(lamp, assigned));
}

TEST(CubeScoring, EqualScoresGoToTheFirstCubieAndTheFirstColors)
{
    CubeScoringSystem scoring("WRYOBG");
    for (int square = 0; square < kCubeSquareCount; ++square)
    {
        EXPECT_THROW(CubeScoringSystem(scoring).Go(), std::out_of_range) << square;
        scoring.AddSquare('?', '?', 1, 0);
    }
    scoring.Go();

    const auto assigned = [&](std::initializer_list<int> squares) {
        std::string letters;
        for (const int square : squares)
            letters += scoring.Squares()[square].m_assignedcolor;
        return letters;
    };
    EXPECT_EQ(assigned({4, 13, 22, 31, 40, 49}), "WRYOBG");
    EXPECT_EQ(assigned({0, 36, 15, 2, 17, 47, 11, 26, 53}), "YBOOBWRBY");
    EXPECT_EQ(assigned({1, 16, 3, 37, 32, 48}), "WBWORG");
}

} // namespace
} // namespace vision
