/*
 * Checks how the colors of one face are read from two photos, each of which shows seven of its
 * nine stickers. The pictures are painted cell by cell and the outlines are given, so no contour
 * detection takes part. ReadStickerColors pools the pixels of both photos, takes a median for each
 * square and names the colors; an overload reads a single photo.
 */
#include "vision/colors/filter.h"
#include "vision/colors/sticker_colors.h"
#include "vision/cube_fixtures.h"

#include <gmock/gmock.h>

namespace vision {
namespace {

using testing::ElementsAre;
using testing::ElementsAreArray;
using testing::Optional;

constexpr int kCell = 10;
constexpr int kSide = 3 * kCell;
constexpr std::string_view kFace = "ROYGBWYBO";

// Paints the top rows of a cell, all ten by default. Later calls cover earlier ones, so a cell is
// mixed by painting the largest area first. Square 5, for example, starts at x = 20, y = 10.
void PaintRows(RgbPhoto& photo, int square, uint32_t color, int rows = kCell)
{
    const RGB rgb = Unpack(color);
    for (int y = square / 3 * kCell; y < square / 3 * kCell + rows; ++y)
        for (int x = square % 3 * kCell; x < (square % 3 + 1) * kCell; ++x)
            std::ranges::copy(std::array{rgb.Red, rgb.Green, rgb.Blue}, &photo.m_rgbpixels[3 * (y * kSide + x)]);
}

/// Nine cells without gaps; the two that the grippers would hide are magenta.
RgbPhoto PhotoHiding(int first, int second)
{
    RgbPhoto photo{kSide, kSide, std::vector<uint8_t>(3 * kSide * kSide)};
    for (int square = 0; square < kSquareCount; ++square)
        PaintRows(photo, square, square == first || square == second ? 0xFF00FF : TypicalRgb(kFace[square]));
    return photo;
}

/// Each outline covers exactly the 100 pixels of its cell.
Detection OutlinesOf(std::array<int, kStickersInPhoto> squares)
{
    StickerOutlines outlines;
    std::ranges::transform(squares, outlines.begin(), [](int square) {
        const double x = square % 3 * kCell + 0.5;
        const double y = square / 3 * kCell + 0.5;
        return Quadrilateral{{{x, y}, {x + kCell - 1, y}, {x + kCell - 1, y + kCell - 1}, {x, y + kCell - 1}}};
    });
    return {outlines};
}

struct StickerColors : testing::Test
{
    // Reads with the members as they are now, so a test can change a photo or a detection and read
    // again.
    PairReading Read() { return ReadStickerColors(even, odd, detections, parameters, log); }

    RgbPhoto even = PhotoHiding(3, 5);
    RgbPhoto odd = PhotoHiding(1, 7);
    // The outlines follow this order of squares, center first, and leave out the two magenta cells
    // of their photo.
    PairDetections detections = {OutlinesOf({4, 0, 1, 2, 6, 7, 8}), OutlinesOf({4, 0, 3, 6, 2, 5, 8})};
    ColorParameters parameters;
    DetectorLog log{true};
};

TEST_F(StickerColors, ComeFromThePhotosThatShowThemAndLeaveThePhotosAlone)
{
    const PairReading reading = Read();
    EXPECT_EQ(reading.Error(), ERROR_SUCCESS);
    EXPECT_THAT(reading.colors, Optional(ElementsAreArray(kFace)));
    for (int square = 0; square < kSquareCount; ++square)
        EXPECT_EQ(reading.rgbcolors[square], TypicalRgb(kFace[square])) << square;
    EXPECT_EQ(even.m_rgbpixels, PhotoHiding(3, 5).m_rgbpixels);
}

TEST_F(StickerColors, AreMediansOverBothPhotosWithoutTheBlackPixels)
{
    // 60 + 40 pixels of one photo and 30 + 10 of the other: the median of neither alone is that of all 140.
    PaintRows(even, 8, 0x500000);
    // The even photo now has 60 pixels of 0x40 and 40 of 0x50, with a median of 0x40.
    PaintRows(even, 8, 0x400000, 6);
    PaintRows(odd, 8, 0x0A0A0A);
    PaintRows(odd, 8, 0x700000, 4);
    // The odd photo has 30 pixels of 0x60, 10 of 0x70 and 60 nearly black ones. Without the black,
    // the middle of all 140 is 0x50; with it, the middle of 200 would be 0x40.
    PaintRows(odd, 8, 0x600000, 3);
    EXPECT_EQ(Read().rgbcolors[8], 0x500000u);
}

TEST_F(StickerColors, GlareMakesOnlyTheCenterWhite)
{
    parameters.m_fParamHighlightThreshold = 0.1;
    PaintRows(even, 0, 0xFFFFFF, 3);
    // White fills 20 of the center's 200 pixels in both photos together. That share of 0.1 only
    // equals the threshold, so the center stays blue. Square 0 has more glare and keeps its color
    // too.
    PaintRows(even, 4, 0xFFFFFF, 2);
    EXPECT_THAT(Read().colors, Optional(ElementsAreArray(kFace)));
    EXPECT_EQ(log.Text(), "");

    // Ten more pixels make 30 of 200, or 0.15, and the center becomes white. Its RGB value is then
    // pure white instead of the median.
    PaintRows(odd, 4, 0xFBFBFB, 1);
    const PairReading reading = Read();
    EXPECT_THAT(reading.colors, Optional(ElementsAreArray(std::string_view("ROYGWWYBO"))));
    EXPECT_EQ(reading.rgbcolors[4], 0xFFFFFFu);
    EXPECT_EQ(log.Text(), "Image 0: Center square ruled white based on Hightlight Threshold.\r\n");
}

TEST_F(StickerColors, AFaceFailsWithTheFirstErrorOfItsPhotos)
{
    // Only the even photo shows square 1, so no usable pixel is left for it. Squares are read in
    // order and reading stops there, which leaves the later values at 0.
    PaintRows(even, 1, 0);
    EXPECT_EQ(Read().Error(), ERROR_COLOR_COULD_NOT_BE_DETERMINED);
    EXPECT_THAT(Read().rgbcolors, ElementsAre(TypicalRgb('R'), 0, 0, 0, 0, 0, 0, 0, 0));

    // A failed detection takes precedence over a color that cannot be determined.
    detections[1] = {std::nullopt, ERROR_CENTERSQUARE_NOTFOUND};
    EXPECT_EQ(Read().Error(), ERROR_CENTERSQUARE_NOTFOUND);
}

TEST_F(StickerColors, OutlinesThatComeWithAnErrorAreNotUsed)
{
    detections[0].error = ERROR_ZONE_DETECTION_ERROR;
    EXPECT_EQ(Read().colors, std::nullopt);
    EXPECT_EQ(Read().detections[0].outlines, std::nullopt);

    // With errors in both photos, that of the even one is reported.
    detections[1] = {std::nullopt, ERROR_CENTERSQUARE_NOTFOUND};
    EXPECT_EQ(Read().Error(), ERROR_ZONE_DETECTION_ERROR);
}

TEST_F(StickerColors, OfOnePhotoFollowItsOutlines)
{
    const PhotoReading reading = ReadStickerColors(odd, *detections[1].outlines, parameters).value();
    // The letters come in the order of the outlines, not of the squares: 4, 0, 3, 6, 2, 5, 8.
    EXPECT_THAT(reading.colors, ElementsAreArray(std::string_view("BRGYYWO")));
    EXPECT_EQ(reading.m_rgbColors[2], TypicalRgb('G'));

    PaintRows(odd, 8, 0);
    EXPECT_FALSE(ReadStickerColors(odd, *detections[1].outlines, parameters));
}

} // namespace
} // namespace vision
