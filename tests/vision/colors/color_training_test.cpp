/*
 * Trains on a solved cube, mostly with a few stickers repainted, and checks the suggested
 * settings, which come back as one map by name. The repainted stickers make hues run through zero,
 * make red and orange overlap, or leave no threshold to suggest.
 */
#include "vision/canny_contour_detector.h"
#include "vision/cube_fixtures.h"

#include <gmock/gmock.h>

namespace vision {
namespace {

using testing::DoubleEq;
using testing::DoubleNear;
using testing::IsSupersetOf;
using testing::Pair;

constexpr int kWhiteFace = 0;
constexpr int kRedFace = 1;
constexpr int kOrangeFace = 3;

CubeRgbs SolvedCube()
{
    return RgbsOf(ColorsOf(sim::StickerCube()));
}

// The call to value() throws when the training gives nothing, so the checks for that case call
// DoColorTraining directly.
ParameterMap Train(const CubeRgbs& cube)
{
    return CannyContourDetector::DoColorTraining(cube, ERROR_SUCCESS).value();
}

TEST(ColorTraining, SuggestsTheColorsOfASolvedCube)
{
    // A mean is truncated, so it may come out one degree short.
    const auto hue = [](double degrees) { return DoubleNear(degrees - 0.5, 0.5); };
    EXPECT_THAT(Train(SolvedCube()),
                testing::UnorderedElementsAre(
                    Pair("RedHue", 0), Pair("OrangeHue", hue(25)), Pair("YellowHue", hue(56)),
                    Pair("GreenHue", hue(152)), Pair("BlueHue", hue(225)), Pair("WhiteMinHue", hue(220)),
                    Pair("WhiteMaxHue", hue(220)), Pair("WhiteSaturation", DoubleEq((30.0 / 230 + 190.0 / 230) / 2)),
                    Pair("RedOrangeMinHue", 0), Pair("RedOrangeMaxHue", 0), Pair("RedOrangeBrightness", 0)));
}

TEST(ColorTraining, FollowsHuesThroughZero)
{
    CubeRgbs cube = SolvedCube();
    cube[kWhiteFace]->fill(0xF0DCDC);
    (*cube[kWhiteFace])[2] = 0xF0DCDF; // Hue 351, less a hair.
    (*cube[kWhiteFace])[6] = 0xF0DFDB; // Hue 11.
    (*cube[kRedFace])[0] = 0xC80020;   // Hue 350.
    (*cube[kRedFace])[1] = 0xC82000;   // Hue 9.

    const ParameterMap suggested = Train(cube);
    EXPECT_NEAR(suggested.at("WhiteMinHue"), 350.5, 0.5);
    // The red of hue 350 counts as -10, so with the 9 and the other reds at 0 the mean stays at 0.
    // A plain mean would be near 40.
    EXPECT_THAT(suggested, IsSupersetOf({Pair("WhiteMaxHue", 11), Pair("RedHue", 0), Pair("RedOrangeMaxHue", 0)}));
}

TEST(ColorTraining, SplitsOverlappingRedAndOrangeByBrightness)
{
    CubeRgbs cube = SolvedCube();
    (*cube[kRedFace])[0] = 0x991F00;    // Hue 12, brightness 0.6; the brighter reds lie outside the overlap.
    (*cube[kOrangeFace])[0] = 0xCC1D00; // Hue 8, brightness 0.8.
    (*cube[kOrangeFace])[1] = 0x804000; // Darker, but outside the overlap.
    // Red reaches up to 12 and orange down to 8, and the suggested range is one degree wider at
    // each end. The threshold lies midway between the brightnesses 0.6 and 0.8.
    EXPECT_THAT(Train(cube), IsSupersetOf({Pair("RedOrangeMinHue", 7), Pair("RedOrangeMaxHue", 13)}));
    EXPECT_DOUBLE_EQ(Train(cube).at("RedOrangeBrightness"), 0.7);

    (*cube[kOrangeFace])[0] = 0x990000; // Hue 0, and no brighter than the reds.
    // One degree below 0 wraps to 359, and -1 says that no brightness separates the two.
    EXPECT_THAT(Train(cube), IsSupersetOf({Pair("RedOrangeMinHue", 359), Pair("RedOrangeBrightness", -1)}));
}

TEST(ColorTraining, SaysWhatItCannotDetermine)
{
    CubeRgbs cube = SolvedCube();
    (*cube[kWhiteFace])[0] = 0x0000FF;
    // Pure blue is fully saturated, so no threshold can put this white below the coloured
    // stickers.
    EXPECT_EQ(Train(cube).at("WhiteSaturation"), -1);

    EXPECT_EQ(CannyContourDetector::DoColorTraining(cube, ERROR_USER_STOP), std::nullopt);
    cube[4].reset();
    EXPECT_EQ(CannyContourDetector::DoColorTraining(cube, ERROR_SUCCESS), std::nullopt);
}

} // namespace
} // namespace vision
