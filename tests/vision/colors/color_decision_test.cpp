/*
 * Checks the steps from pixels to a colour letter against fixed numbers: hue and saturation,
 * arithmetic on a circle of degrees, the choice of a letter, the median and glare of a set of
 * pixels, and distances in Lab space. Many cases sit right at a threshold or just past it, so a
 * changed comparison or rounding shows up here.
 */
#include "vision/colors/angles.h"
#include "vision/colors/color_decision.h"
#include "vision/colors/color_formulas.h"
#include "vision/colors/pixel_samples.h"

#include <gmock/gmock.h>

#include <algorithm>
#include <climits>
#include <random>

namespace vision {
namespace {

TEST(Hues, AreTruncatedToWholeDegrees)
{
    // 0x20C082 has channels 32, 192 and 130, so its hue is 120 + 60 * 98 / 160 = 156.75, and 156
    // is expected. Grey has no hue and counts as 0.
    for (auto [color, hue] : {std::pair{0xFF0001u, 359},
                              {0xFF8000u, 30},
                              {0x00FF00u, 120},
                              {0x0000FFu, 240},
                              {0x20C082u, 156},
                              {0x8220C0u, 276},
                              {0x808080u, 0}})
        EXPECT_EQ(CFilter::RGB2HSL(Unpack(color)).Hue, hue) << std::hex << color;
}

TEST(Hues, ComeWithTwoKindsOfSaturation)
{
    // HSL saturation divides the spread by 510 less the sum of largest and smallest for a light
    // colour, 150 / 160, and by the sum itself for a dark one, 80 / 120. RGB2Sat divides by the
    // largest channel, and gives 0 for black.
    const HSL light = CFilter::RGB2HSL({250, 150, 100});
    EXPECT_NEAR(light.Luminance, 175.0 / 255, 1e-6);
    EXPECT_NEAR(light.Saturation, 150.0 / 160, 1e-6);
    EXPECT_NEAR(CFilter::RGB2HSL({100, 50, 20}).Saturation, 80.0 / 120, 1e-6);
    EXPECT_DOUBLE_EQ(CFilter::RGB2Sat(250, 150, 100), 0.6);
    EXPECT_EQ(CFilter::RGB2Sat(0, 0, 0), 0);
}

TEST(Angles, RangesIncludeTheirEndsAndMayRunThroughZero)
{
    for (auto [from, to, value, inside] : {std::tuple{200, 240, 200, true},
                                           {200, 240, 240, true},
                                           {200, 240, 241, false},
                                           {350, 10, 355, true},
                                           {350, 10, 5, true},
                                           {350, 10, 20, false},
                                           {200, 200, 200, true},
                                           {200, 200, 201, false},
                                           {INT_MIN, INT_MAX, 20, true}})
        EXPECT_EQ(AngularBetween(from, to, value), inside) << from << ' ' << to << ' ' << value;
}

TEST(Angles, DifferencesAndMeansGoRoundTheCircle)
{
    EXPECT_EQ(AngularDifference(350, 10), 20);
    EXPECT_EQ(AngularDifferenceRoundRobin(350, 10), 20);
    EXPECT_EQ(AngularDifferenceRoundRobin(10, 350), 340);
    EXPECT_EQ(AverageOfAngles(std::array{355, 10}), 2);
    // 345 counts as -15, so the exact mean is -2.5 and the result -2, written 358. Like the 2 from
    // 2.5 above, it goes towards zero.
    EXPECT_EQ(AverageOfAngles(std::array{345, 10}), 358);
    EXPECT_EQ(AverageOfAngles({}), 0);
    EXPECT_THAT((std::array{Cull2_1(2), Cull2_1(-2), Cull2_1(3)}), testing::ElementsAre(1, -1, 3));
}

TEST(ColorDecision, TriesWhiteThenTheRedOrangeOverlapThenTheNearestHue)
{
    // Brightness is the largest channel over 255: 203 gives 0.796 and stays red, 204 gives 0.8 and
    // is orange, although its hue of 2 is nearly red.
    const ParameterMap split = {{"RedOrangeMaxHue", 30}, {"RedOrangeBrightness", 0.8}};
    // The white threshold is held against the spread over the largest channel, and includes its
    // end: 100 / 200 is 0.5 and white, 101 / 200 is 0.505 and blue.
    const struct
    {
        const char* what;
        RGB color;
        ParameterMap settings;
        char letter;
    } cases[] = {
        {"grey, outside the white hues", {128, 128, 128}, {}, 'W'},
        {"pale blue", {200, 210, 230}, {}, 'W'},
        {"at the white threshold", {100, 130, 200}, {{"WhiteSaturation", 0.5}}, 'W'},
        {"over the white threshold", {99, 130, 200}, {{"WhiteSaturation", 0.5}}, 'B'},
        {"pale, outside the white hues", {230, 230, 200}, {}, 'Y'},
        {"white hues through zero", {230, 203, 200}, {{"WhiteMinHue", 350}, {"WhiteMaxHue", 10}}, 'W'},
        {"red below zero", {250, 40, 70}, {}, 'R'},
        {"orange", {250, 150, 40}, {}, 'O'},
        {"green", {0, 200, 120}, {}, 'G'},
        {"a tie between yellow and green", {0, 255, 0}, {}, 'Y'},
        {"dark in the overlap", {203, 68, 0}, split, 'R'},
        {"bright in the overlap", {204, 10, 0}, split, 'O'},
        {"dark beyond the overlap", {150, 90, 0}, split, 'O'},
        {"an empty overlap", {250, 0, 0}, {{"RedOrangeBrightness", 0.8}}, 'R'},
        {"no brightness threshold", {250, 0, 0}, {{"RedOrangeMaxHue", 30}}, 'R'},
    };
    for (const auto& [what, color, settings, letter] : cases)
    {
        ColorParameters parameters;
        parameters.Load(settings);
        EXPECT_EQ(DetermineColorBasedOnHueAndSaturation(color, parameters), letter) << what;
    }
}

TEST(PixelSamples, TheMedianIsTheUpperMiddleOfEachSortedChannel)
{
    EXPECT_EQ(MedianColor({}), std::nullopt);
    // Four values have their upper middle at index 2, so the reds 10, 20, 30, 40 give 30. Each
    // channel is sorted alone, and the result here is the colour of none of the pixels.
    EXPECT_EQ(MedianColor({{40, 10, 30, 20}, {0, 0, 9, 0}, {255, 0, 255, 1}}), (RGB{30, 0, 255}));

    std::mt19937 random(1);
    for (size_t count = 1; count < 60; ++count)
    {
        std::vector<uint8_t> values(count);
        std::ranges::generate(values, [&] { return static_cast<uint8_t>(random() % 16 * 17); });
        const RGB median = MedianColor({values, values, values}).value();
        std::ranges::sort(values);
        EXPECT_EQ(median.Red, values[count / 2]) << count;
    }
}

TEST(PixelSamples, GlareRulesOrIsRemoved)
{
    // Only the second pixel has all three channels above 250, which makes the share of glare 0.25.
    const PixelSamples oneInFourGlares{{255, 251, 250, 9}, {255, 251, 255, 8}, {250, 251, 255, 7}};

    PixelSamples samples = oneInFourGlares;
    EXPECT_FALSE(HandleHighlights(samples, 0));
    EXPECT_TRUE(HandleHighlights(samples, 0.24));
    EXPECT_EQ(samples.Rs, oneInFourGlares.Rs);

    // The share has to exceed the limit to rule. At exactly 0.25 the glaring pixel is removed from
    // all three channels instead.
    EXPECT_FALSE(HandleHighlights(samples, 0.25));
    EXPECT_THAT(samples.Rs, testing::ElementsAre(255, 250, 9));
    EXPECT_THAT(samples.Gs, testing::ElementsAre(255, 255, 8));
    EXPECT_THAT(samples.Bs, testing::ElementsAre(250, 255, 7));
}

TEST(ColorFormulas, GiveThePublishedLabValues)
{
    for (auto [color, L, a, b] : {std::tuple{ColorFormulas(255, 255, 255), 100.0, 0.0, 0.0},
                                  {{0, 0, 0}, 0, 0, 0},
                                  {{10, 10, 10}, 2.74, 0, 0},
                                  {{255, 0, 0}, 53.24, 80.09, 67.20},
                                  {{0, 255, 0}, 87.73, -86.18, 83.18},
                                  {{0, 0, 255}, 32.30, 79.19, -107.86}})
    {
        EXPECT_NEAR(color.CieL, L, 0.03);
        EXPECT_NEAR(color.CieA, a, 0.03);
        EXPECT_NEAR(color.CieB, b, 0.03);
    }
    // This is the straight distance: the Lab values above differ by 20.94, 0.90 and 175.06, which
    // makes 176.3.
    EXPECT_EQ(ColorFormulas::DoFullCompare(255, 0, 0, 0, 0, 255), 176);
}

TEST(ColorFormulas, RoundHalvesToEven)
{
    const ColorFormulas black(0, 0, 0);
    for (auto [difference, rounded] : {std::pair{2.5, 2}, {3.5, 4}})
    {
        // Only one coordinate differs, so the distance is the difference itself. Rounding halves
        // up would turn 2.5 into 3.
        ColorFormulas other = black;
        other.CieA += difference;
        EXPECT_EQ(black.CompareTo(other), rounded);
    }
}

} // namespace
} // namespace vision
