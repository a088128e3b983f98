/*
 * Checks the reader that finds the nine stickers as white zones in a thresholded picture and takes
 * each one's colour. Whole readings go through DoWork. The other tests paint the black-and-white
 * picture or draw the colours themselves and call single steps: finding and ordering zones,
 * removing small areas, sampling a colour, naming it and thresholding. All steps share the state
 * of one reader object, so a search must replace what an earlier one left. An error code starts at
 * a value other than the expected one where the test has to show that the call writes it.
 */
#include "sim/world/painter.h"
#include "vision/legacy/pictures.h"

#include <gmock/gmock.h>

namespace vision {
namespace {

using testing::ElementsAre;

TEST(ZoneReader, ReadsAFaceOnceTheBackgroundIsDarkenedAway)
{
    for (const auto& [seed, face] : {std::pair{1, "WROYGBBWR"}, {2, "BGYOWRGYO"}})
    {
        PelkosCubeVision reader(640, 480, sim::PaintFace(face, {}, sim::Conditions::FromSeed(seed)));
        reader.LoadParameters(FreshSettings({{"Brightness", -100}}));
        int32_t error = -1;
        EXPECT_EQ(Letters(reader.DoWork(error)), face);
        EXPECT_EQ(error, 0);
        EXPECT_EQ(reader.m_latestRs.size(), 9);
        // The darkening is undone by the end: the working picture is the original again.
        EXPECT_TRUE(reader.m_rgbpixels == reader.m_originalpixels);
    }
}

TEST(ZoneReader, RefusesHiddenStickersAndALightBackground)
{
    for (const auto& [grippers, expected] : {std::pair{sim::kEvenPhoto, 1}, {sim::NearGrippers{}, 2}})
    {
        // No settings are loaded, so the background keeps its brightness. With grippers the
        // reading ends in error 1, without them in error 2.
        PelkosCubeVision reader(320, 240, sim::PaintFace("WROYGBBWR", grippers, {}, {.width = 320, .height = 240}));
        int32_t error = 0;
        EXPECT_EQ(reader.DoWork(error), std::nullopt);
        EXPECT_EQ(error, expected);
        EXPECT_TRUE(reader.m_latestRs.empty());
    }
}

TEST(ZoneReader, SamplesEdgeStickersOnlyBesideTheCentreAndShowsWhere)
{
    // Stickers of 61 pixels, red but for a ring around the centre one that takes in 10 pixels of each.
    auto reader = Draw(240, 240, [](int x, int y) {
        if (x % 80 < 10 || x % 80 > 70 || y % 80 < 10 || y % 80 > 70)
            return RGB{};
        return std::max(std::abs(x - 120), std::abs(y - 120)) < 60 ? RGB{0, 70, 200} : RGB{200, 0, 0};
    });
    reader.LoadParameters(FreshSettings());
    reader.m_gauss = 0;
    int32_t error = 0;
    // An edge sticker is blue in only 10 of its 61 columns or rows, those next to the centre, yet
    // reads B. The corner stickers have a blue corner of 10 by 10 pixels and still read R.
    ASSERT_EQ(Letters(reader.DoWork(error)), "RBRBBBRBR");

    const WorkingPicture shown(reader.DisplayZones(), 240, 240);
    // The sampled part of the top middle sticker starts at row 61, where the ring does, and its
    // outline is drawn on that row. The pixel above keeps the sticker's red.
    EXPECT_EQ(shown.ColorAt(120, 61), (RGB{255, 123, 80}));
    EXPECT_EQ(shown.ColorAt(120, 60), (RGB{200, 0, 0}));
    // The first sticker starts at (10, 10), and its swatch reaches 14 pixels further. Without the
    // swatch this point would be red.
    EXPECT_EQ(shown.ColorAt(24, 24), RGB{});
    EXPECT_TRUE(reader.m_rgbpixels == reader.m_originalpixels);

    // Beside the right and the bottom border the swatch is cut off, and the rest of the picture is kept.
    for (const auto& [x, y] : {std::pair{230, 100}, {100, 230}, {230, 230}, {238, 238}})
    {
        // The swatch covers the 14 pixels right of and below the zone's corner. For a zone at x =
        // 230 that would be 231 to 244, so it ends at the last column, 239.
        ZoneInfo zone({x, y, 1, 1});
        zone.m_medianR = 7;
        reader.DrawRect(zone, ZonePart::Whole, 0);
        const WorkingPicture drawn(reader.DisplayZones(), 240, 240);
        EXPECT_EQ(drawn.ColorAt(x, y), (RGB{255, 123, 80})) << x << ", " << y;
        EXPECT_EQ(drawn.ColorAt(x + 1, y + 1), (RGB{7, 0, 0}));
        EXPECT_EQ(drawn.ColorAt(std::min(x + 14, 239), std::min(y + 14, 239)), (RGB{7, 0, 0}));
    }
}

TEST(ZoneReader, PutsNineClearZonesInReadingOrder)
{
    for (const auto& [rivalHeight, expected] : {std::pair{0, 0}, {5, 0}, {6, 2}})
    {
        auto reader = Plain(100, 100);
        // Towards the right the zones start higher and are larger, so they are neither found nor ranked in order.
        for (int square = 0; square < 9; ++square)
            Whiten(reader, {square % 3 * 20, square / 3 * 20 + 5 - square % 3, 10 + square % 3, 10});
        // The smallest of the nine zones has 100 pixels. A tenth area of 50 is passed over, one of
        // 60 makes the choice unclear and gives error 2.
        Whiten(reader, {80, 80, 10, rivalHeight});

        int32_t error = -1;
        reader.FindZones2(error);
        EXPECT_EQ(error, expected);
        ASSERT_EQ(reader.m_our9zones.size(), expected == 0 ? 9 : 0);
        for (int square = 0; const ZoneInfo& zone : reader.m_our9zones)
        {
            // After the search the totals hold the zone's middle, no longer a sum. Square 8 covers
            // the columns 40 to 51 and the rows 43 to 52, so its middle (45, 47) gives 2 * 3 + 2 =
            // 8.
            EXPECT_EQ(zone.m_totalY / 20 * 3 + zone.m_totalX / 20, square);
            EXPECT_EQ(zone.m_size, 100 + 10 * (square++ % 3));
        }
    }
}

TEST(ZoneReader, ReplacesTheZonesOfAnEarlierSearch)
{
    auto reader = Plain(60, 60);
    for (const int side : {5, 10})
    {
        // The second round paints over the first, so its zones have 100 pixels instead of 25.
        // Zones left from the first round would show in the count or the sizes.
        for (int square = 0; square < 9; ++square)
            Whiten(reader, {square % 3 * 20, square / 3 * 20, side, side});
        int32_t error = -1;
        reader.FindZones2(error);
        EXPECT_EQ(error, 0);
        EXPECT_EQ(reader.m_our9zones.size(), 9);
        EXPECT_THAT(reader.m_our9zones, testing::Each(testing::Field(&ZoneInfo::m_size, side * side)));
    }
}

TEST(ZoneReader, WalksToTheCentreZoneWithoutLeavingThePicture)
{
    auto reader = Plain(3, 3);
    EXPECT_FALSE(reader.FindCenterZone());

    Whiten(reader, {0, 0, 3, 1});
    // The centre pixel is black, so the search has to go outwards to reach the top row. Pixels are
    // numbered row by row, and here m_totalX is still the sum 0 + 1 + 2.
    const std::optional<ZoneInfo> zone = FindZoneNearCenter(reader, 1);
    ASSERT_TRUE(zone);
    EXPECT_THAT(zone->m_pixels, testing::UnorderedElementsAre(0, 1, 2));
    EXPECT_EQ(zone->m_totalX, 3);
}

TEST(ZoneReader, RemovesSmallAreasCountingCornerNeighbours)
{
    auto reader = Plain(20, 20);
    // The two squares touch only at a corner, yet count as one area of 8 pixels and stay. The run
    // of 7 goes.
    Whiten(reader, {0, 0, 2, 2});
    Whiten(reader, {2, 2, 2, 2});
    Whiten(reader, {10, 10, 7, 1});
    reader.RemoveSmallAreas(8);
    EXPECT_EQ(WhiteCount(reader), 8);
    EXPECT_TRUE(reader.IsWhite(0, 0));
}

TEST(ZoneReader, LeavesGlareAndBlackOutOfAColourUnlessNearlyAllGlares)
{
    // Of 80 pixels 72 glare in the first case, which is 90 percent, and 76 in the second, 95
    // percent. Of the remaining columns only the last row has the sticker's red, and the measured
    // colour is that red both times, also when the letter is W.
    for (const auto& [glaringColumns, letter] : {std::pair{18, 'R'}, {19, 'W'}})
    {
        auto reader = Draw(20, 4, [glare = glaringColumns](int x, int y) {
            return x < glare ? Gray(255) : y < 3 ? Gray(5) : RGB{200, 10, 20};
        });
        reader.LoadParameters(FreshSettings());
        EXPECT_EQ(reader.ObtainPelkosCubeColor(ZoneInfo({0, 0, 20, 4})), letter);
        EXPECT_THAT((std::array{reader.m_latestRs.at(0), reader.m_latestGs.at(0), reader.m_latestBs.at(0)}),
                    ElementsAre(200, 10, 20));
    }
}

TEST(ZoneReader, DecidesByTheNearestHueAndTwoRulesForWhite)
{
    ReaderParameters reader;
    EXPECT_EQ(reader.DetermineColorBasedOnHueAndSaturation(0, 0, 255), 'R');

    reader.LoadParameters(FreshSettings({{"MaxWhiteSaturation", 0.1}}));
    // Orange has the hue 40, nearer to 25 than to 60. The second red has 351, which is 9 from 0
    // across the end of the circle. The third colour lies about midway between green at 180 and
    // blue at 220 and goes to green. The pale blue counts as white, while a red just as pale stays
    // red. The last colour is so grey, 10 / 200 = 0.05, that it is white whatever its hue.
    for (const auto& [color, letter] : {std::pair{RGB{255, 171, 0}, 'O'},
                                        {{255, 0, 40}, 'R'},
                                        {{0, 169, 255}, 'G'},
                                        {{0, 80, 200}, 'B'},
                                        {{80, 120, 200}, 'W'},
                                        {{200, 80, 80}, 'R'},
                                        {{200, 190, 190}, 'W'}})
        EXPECT_EQ(reader.DetermineColorBasedOnHueAndSaturation(color.Red, color.Green, color.Blue), letter)
            << std::hex << Pack(color);
}

TEST(ZoneReader, RefusesAPhotoShorterThanItsSize)
{
    // The buffer holds 921,600 bytes, but 640 by 480 pixels of four bytes need 1,228,800.
    EXPECT_THROW(PelkosCubeVision(640, 480, PhotoBuffer(640 * 360 * 4)), std::out_of_range);
}

TEST(Thresholding, BlackensWhatIsDarkerThanItsSurroundings)
{
    for (const auto threshold : {&LegacyReader::ApplyAdaptiveThresholding, &LegacyReader::ApplyAdaptiveThresholding2})
    {
        // The surroundings are close to 100. With a limit of 30 percent, 60 is dark enough to turn
        // black and 80 is not.
        auto reader = Draw(40, 20, [](int x, int) { return Gray(x == 10 ? 60 : x == 30 ? 80 : 100); });
        (reader.*threshold)(30, 12);
        EXPECT_EQ(WhiteCount(reader), 39 * 20);
        EXPECT_FALSE(reader.IsWhite(10, 0));

        (reader.*threshold)(30, 1);
        EXPECT_EQ(WhiteCount(reader), 0);
    }

    auto reader = Draw(2, 1, [](int x, int) { return Gray(99 + x); });
    reader.ApplySimpleThresholding(100);
    // The limit itself counts as light, and the result goes into the colour picture.
    EXPECT_THAT(reader.m_rgbpixels, ElementsAre(0, 0, 0, 255, 255, 255));
}

TEST(Thresholding, SurvivesAWindowWhoseSumsPassThirtyTwoBits)
{
    auto reader = Draw(640, 480, [](int x, int) { return Gray(x == 320 ? 100 : 250); });
    reader.ApplyAdaptiveThresholding(30, 2000);
    EXPECT_EQ(WhiteCount(reader), 639 * 480);
    // The sum over the whole picture is 76,728,000 and fits 32 bits. Multiplied by a percentage
    // such as 70 it passes five billion and does not.
    EXPECT_EQ(reader.GetIntValue(639, 479), (639 * 250 + 100) * 480);
}

} // namespace
} // namespace vision
