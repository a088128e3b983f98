/*
 * Reads painted photos of a cube's face with the line-finding reader and checks letters, colours,
 * boxes and error codes. The Read helpers lay a test's changes over the fresh settings and hand
 * both photos to DoWorkWithAdaptiveSobelHough. The two photos show the same face with different
 * stickers covered by the grippers, and the answer is one merged reading. The Deskew test drives a
 * reader object step by step instead, and there the order counts: load the settings, deskew, find
 * the edges, then build the line map.
 */
#include "sim/world/painter.h"
#include "vision/legacy/pictures.h"

#include <gmock/gmock.h>

#include <limits>

namespace vision {
namespace {

using testing::ElementsAre;

constexpr const char* kFace = "WROYGBBWR";
constexpr sim::CameraSetup kSmallCamera{.width = 320, .height = 240};

HoughReading Read(const PhotoBuffer& photo0, const PhotoBuffer& photo1, const ParameterMap& changes = {})
{
    return PelkosCubeVision::DoWorkWithAdaptiveSobelHough(photo0, photo1, FreshSettings(changes));
}

// Both photos get the same conditions and differ only in which stickers the grippers cover.
HoughReading Read(const char* face, const sim::Conditions& conditions, const ParameterMap& changes = {})
{
    return Read(sim::PaintFace(face, sim::kEvenPhoto, conditions), sim::PaintFace(face, sim::kOddPhoto, conditions),
                changes);
}

PhotoBuffer SmallPhoto(const char* face, sim::NearGrippers grippers)
{
    return sim::PaintFace(face, grippers, {}, kSmallCamera);
}

TEST(HoughReader, ReadsAStraightFaceWithFreshSettings)
{
    for (const auto& [seed, face] : {std::pair{1, kFace}, {2, "BGYOWRGYO"}})
    {
        sim::Conditions conditions = sim::Conditions::FromSeed(seed);
        // Without Deskew a tilted face can end in no reading at all, as one of 8 degrees does
        // further down, so the tilt is taken out.
        conditions.tiltDegrees = 0;
        const HoughReading reading = Read(face, conditions);
        EXPECT_EQ(reading.error, ERROR_SUCCESS);
        EXPECT_EQ(Letters(reading.colors), face);
    }
}

TEST(HoughReader, AThresholdThatIsNotFiniteLeavesTheDefault)
{
    sim::Conditions conditions = sim::Conditions::FromSeed(1);
    conditions.tiltDegrees = 0;
    // FreshSettings would fill in 0.4, so the 0.5 that the other thresholds are compared with has
    // to be named here.
    const HoughReading byDefault = Read(kFace, conditions, {{"HoughMapThreshold", 0.5}});
    ASSERT_EQ(byDefault.error, ERROR_SUCCESS);
    for (const double threshold : {std::numeric_limits<double>::infinity(), std::numeric_limits<double>::quiet_NaN()})
    {
        const HoughReading reading = Read(kFace, conditions, {{"HoughMapThreshold", threshold}});
        EXPECT_EQ(reading.error, ERROR_SUCCESS) << threshold;
        EXPECT_EQ(reading.colors, byDefault.colors) << threshold;
        EXPECT_EQ(reading.rect0list, byDefault.rect0list) << threshold;
    }
}

TEST(HoughReader, GivesEachStickerItsBoxAndItsMeasuredColour)
{
    const HoughReading reading = Read(kFace, {.pitch = 147, .shiftY = 35});
    ASSERT_EQ(reading.rect0list.size(), 9);
    // The picture's middle is (320, 240) and shiftY moves the cube down to 275, so the box of
    // square 5 must lie about (467, 275). The bottom row is left out: its centres lie at 422, a
    // box of a full pitch would reach to about 495, and cutting it at the border moves its middle.
    for (int square = 0; square < 6; ++square)
    {
        const HoughRect box = reading.rect1list.at(square);
        EXPECT_NEAR(box.m_x + box.m_width / 2, 320 + (square % 3 - 1) * 147, 8) << square;
        EXPECT_NEAR(box.m_y + box.m_height / 2, 275 + (square / 3 - 1) * 147, 8) << square;
    }
    EXPECT_LT(reading.rect0list[8].m_y + reading.rect0list[8].m_height, 480);

    // The red sticker at the top shows only in the first photo, the yellow one at the left only in the second.
    EXPECT_THAT(reading.rcv0.m_latestRs, ElementsAre(190, 190, 220, 52, 22, 52, 22, 190, 190));
    // Places 1 and 7 hold 54, the level of what covers the stickers there. Uncovered, the red at
    // place 8 gives 28 and the white at place 0 gives 200.
    EXPECT_THAT(reading.rcv1.m_latestGs, ElementsAre(200, 54, 106, 210, 165, 78, 78, 54, 28));
}

TEST(HoughReader, TakesEachLetterFromThePhotoThatShowsItBest)
{
    // The top and bottom middles come from the first photo, the sides and corners from the second.
    // The centre depends on the colours: green wins over yellow, white loses to it.
    const PhotoBuffer second = SmallPhoto("YYYYYYYYY", sim::kOddPhoto);
    EXPECT_EQ(Letters(Read(SmallPhoto("GGGGGGGGG", sim::kEvenPhoto), second).colors), "YGYYGYYGY");
    EXPECT_EQ(Letters(Read(SmallPhoto("WWWWWWWWW", sim::kEvenPhoto), second).colors), "YWYYYYYWY");
}

TEST(HoughReader, ReadsATiltedFaceOnlyWithDeskew)
{
    EXPECT_EQ(Letters(Read(kFace, {.tiltDegrees = 8}).colors), "none");
    for (const double tilt : {8, -5})
        EXPECT_EQ(Letters(Read(kFace, {.tiltDegrees = tilt}, {{"Deskew", 1}}).colors), kFace) << tilt;
}

TEST(HoughReader, DeskewStandsTheLinesUprightAndLeavesAStraightPictureAlone)
{
    for (const double tilt : {-6, 0, 4})
    {
        PelkosCubeVision reader(320, 240, sim::PaintFace(kFace, {}, {.tiltDegrees = tilt}, kSmallCamera));
        reader.LoadParameters(FreshSettings({{"Deskew", 1}}));
        // The switch comes from the settings loaded before. The map passed here has no Deskew
        // entry.
        reader.Deskew(FreshSettings(), 320, 240);
        EXPECT_EQ(reader.m_rgbpixels == reader.m_originalpixels, tilt == 0);

        reader.ApplyThreshAndSobel(60, 80);
        reader.BuildHoughMap(false);
        // The remainder treats upright and level lines alike: 89, 91 and 1 degrees all lie within
        // one of zero.
        EXPECT_NEAR(std::remainder(reader.m_bucketlist.at(0).m_theta, 90), 0, 1) << tilt;
    }

    auto tiny = Plain(1, 1);
    tiny.m_nDeskew = 1;
    EXPECT_THROW(tiny.Deskew({}, 1, 1), std::out_of_range);
}

TEST(HoughReader, SaysWhichLinesAreMissing)
{
    // Each number blackens a bar ten pixels wide, so 12 and 19 give the columns 120 to 129 and 190
    // to 199, one on either side of the centre at 160.
    const auto bars = [](std::vector<int> columns, std::vector<int> rows) {
        return DrawPhoto(320, 240, [&](int x, int y) {
            return Gray(std::ranges::count(columns, x / 10) + std::ranges::count(rows, y / 10) > 0 ? 0 : 150);
        });
    };
    const PhotoBuffer blank = bars({}, {});
    const PhotoBuffer grid = bars({12, 19}, {8, 15});
    // Lines of both kinds are there, but 250 and 190 pixels apart, and the reader answers as for a
    // blank photo.
    const PhotoBuffer oversized = bars({3, 28}, {2, 21});
    for (const auto& [photo0, photo1, error] : {std::tuple{blank, grid, ERROR_NOLINESFOUND},
                                                {grid, blank, ERROR_NOLINESFOUND},
                                                {bars({12, 19}, {}), grid, ERROR_NOHORIZLINESFOUND},
                                                {grid, bars({}, {8, 15}), ERROR_NOVERTLINESFOUND},
                                                {oversized, oversized, ERROR_NOLINESFOUND}})
    {
        const HoughReading reading = Read(photo0, photo1);
        EXPECT_EQ(reading.error, error);
        EXPECT_EQ(reading.colors, std::nullopt);
        EXPECT_TRUE(reading.rect0list.empty() && reading.rect1list.empty());
    }
    // The grid read with itself succeeds, so the errors above are due to the other photos.
    EXPECT_EQ(Read(grid, grid).error, ERROR_SUCCESS);
    EXPECT_THROW(Read(PhotoBuffer(640 * 360 * 4), grid), std::out_of_range);
}

TEST(HoughReader, RefusesLinesThatCrossInsteadOfFramingTheCentre)
{
    // An upright and a level pair of lines about the centre. Each is parallel, or crosses this far into the picture.
    const auto frame = [](std::optional<int> uprightsCrossAt, std::optional<int> levelsCrossAt) {
        // Without a crossing the two lines keep 20 pixels from the centre. With one they lean 15
        // degrees: if they cross at 75, they are 45 * tan(15°), or 12 pixels, off at row 120.
        const auto onPair = [](int offset, int along, std::optional<int> crossing) {
            const double spread = crossing ? std::abs(along - *crossing) * std::tan(Radians(15)) : 20;
            return std::abs(std::abs(offset) - spread) < 2;
        };
        return DrawPhoto(320, 240, [&](int x, int y) {
            return Gray(onPair(x - 160, y, uprightsCrossAt) || onPair(y - 120, x, levelsCrossAt) ? 0 : 150);
        });
    };
    const PhotoBuffer square = frame({}, {});
    // The leaning lines stand 15 degrees off, so the limit must be above that for them to count as
    // upright or level.
    const ParameterMap slanted{{"HoughAngleDeviationFromHorizOrVertical", 16}};
    EXPECT_EQ(Read(square, square, slanted).error, ERROR_SUCCESS);

    // The sides of a band cross.
    EXPECT_EQ(Read(frame(75, {}), square, slanted).error, ERROR_NOHORIZLINESFOUND);
    // The error follows the photo, not the pair that crosses: either crossing gives the horizontal
    // error in the first photo and the vertical one in the second.
    EXPECT_EQ(Read(square, frame({}, 75), slanted).error, ERROR_NOVERTLINESFOUND);

    // The band is sound, and the lines across it cross.
    EXPECT_EQ(Read(frame({}, 135), square, slanted).error, ERROR_NOHORIZLINESFOUND);
    EXPECT_EQ(Read(square, frame(95, {}), slanted).error, ERROR_NOVERTLINESFOUND);
}

} // namespace
} // namespace vision
