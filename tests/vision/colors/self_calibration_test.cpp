/*
 * Checks the steps that name sticker colors without fixed reference colors: the six centers are
 * named first, each sticker is then compared with them, and CubeScoringSystem finally assigns
 * colors cubie by cubie. The last step can overrule the nearest color, because a cubie must exist
 * on a real cube.
 */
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
        // A pure grey and four pale tints with hues of about 30, 80, 190 and 280 degrees, so white
        // cannot be told by its hue.
        for (const uint32_t white : {0xE0E0E0, 0xE6D7C8, 0xDCE6C8, 0xC8E1E6, 0xDCC8E6})
        {
            // Hues of about 4 and 353 degrees: both are red, but they lie at opposite ends of the
            // hue scale.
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
    // The fields are the nearest center, the second nearest and their scores, which add up to 1.
    // Here red (1) beats orange (3).
    EXPECT_THAT(reddish, testing::FieldsAre(1, 3, testing::Gt(0.5), testing::DoubleNear(1 - reddish.Score1, 1e-12)));
    EXPECT_THAT(CannyContourDetector::FindClosestColor(centers[3], centers), testing::FieldsAre(3, 1, 1.0, 0.0));

    // Both centers are now at distance zero. The scores must still be 0.5 each, and the lower
    // index comes first.
    centers[5] = centers[2];
    EXPECT_THAT(CannyContourDetector::FindClosestColor(centers[5], centers), testing::FieldsAre(2, 5, 0.5, 0.5));
}

TEST(SelfCalibration, CorrectsAnyOneRedStickerThatLooksMoreLikeOrange)
{
    const CubeColors truth = ColorsOf(StickerCube::Mixed(3));
    for (int square = 0; square < kCubeSquareCount; ++square)
    {
        // Centers are left out because they are the references the others are measured against.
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
    }
}

TEST(CubeScoring, EqualScoresGoToTheFirstCubieAndTheFirstColors)
{
    CubeScoringSystem scoring("WRYOBG");
    for (int square = 0; square < kCubeSquareCount; ++square)
    {
        // Go() needs all 54 squares. It is tried on a copy, so that the failed attempt leaves the
        // system being filled alone.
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
    // Three squares for each corner: 0, 36 and 15 meet in one cubie and get Y, B and O. With all
    // scores equal, only the order of cubies and colors decides, so changing either order changes
    // these strings.
    EXPECT_EQ(assigned({0, 36, 15, 2, 17, 47, 11, 26, 53}), "YBOOBWRBY");
    EXPECT_EQ(assigned({1, 16, 3, 37, 32, 48}), "WBWORG");
}

} // namespace
} // namespace vision
