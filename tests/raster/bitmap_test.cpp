/*
 * Small examples with hand-checked numbers pin down the bitmaps, the byte cursor, the rounding and
 * the halftone screens. Bitmaps and cursors work on bytes that the caller owns, so the tests write
 * through one and look at the other. Bad sizes and positions are expected to give exceptions, or
 * -1 for a row size.
 */
#include "raster/shapes.h"

namespace raster {
namespace {

using testing::ElementsAre;

TEST(Bitmap, PadsItsRows)
{
    EXPECT_EQ(RavenBitmap(640, 1, 1, ravenModeRGB8, false).getRowSize(), 1920);
    // Five bytes are padded to the next multiple of 4; in the next line, nine pixels of one bit
    // need two bytes.
    EXPECT_EQ(RavenBitmap(5, 1, 4, ravenModeMono8, false).getRowSize(), 8);
    EXPECT_EQ(RavenBitmap(9, 1, 1, ravenModeMono1, false).getRowSize(), 2);
    // The last width times 3 is 2,147,483,649, just above the largest int.
    for (const int width : {0, -9, 715'827'883})
        EXPECT_EQ(RavenBitmap({}, width, 1, 1, ravenModeRGB8, true).getRowSize(), -1) << width;
}

TEST(Bitmap, RefusesImpossibleSizes)
{
    EXPECT_THROW(RavenBitmap(0, 1, 1, ravenModeMono8, false), std::length_error);
    EXPECT_THROW(RavenBitmap(1, -1, 1, ravenModeMono8, false), std::length_error);
    EXPECT_THROW(RavenBitmap(kMaxInt, kMaxInt, 1, ravenModeMono8, false), std::length_error);
    EXPECT_THROW(RavenBitmap(1, 1, 0, ravenModeMono8, false), std::invalid_argument);
    // Two RGB pixels need six bytes.
    Bytes few(5);
    EXPECT_THROW(RavenBitmap(few, 2, 1, 1, ravenModeRGB8, false), std::out_of_range);
}

TEST(Bitmap, BorrowsTheCallersBytes)
{
    Bytes bytes{10, 20, 30};
    RavenBitmap bitmap(bytes, 1, 1, 1, ravenModeBGR8, false);
    RavenColor pixel;
    bitmap.getPixel(0, 0, pixel);
    // Lies outside the bitmap and must leave pixel as it was, so the first pixel's colour is still
    // there to compare.
    bitmap.getPixel(1, 0, pixel);
    EXPECT_EQ(pixel, (RavenColor{30, 20, 10}));
    bitmap.getDataPtr()[1] = 7;
    EXPECT_EQ(bytes[1], 7);
    EXPECT_THROW(bitmap.getAlpha(0, 0), std::out_of_range);
}

TEST(ColorCursor, WalksSharedBytesWithinTheirBounds)
{
    Bytes bytes{1, 2, 3, 4};
    // Only the lower 32 bits of the offset count, so the cursor starts at 1.
    RavenColorPtr cursor(bytes, (int64_t{1} << 32) + 1);
    EXPECT_EQ(cursor.plusplus(), 2);
    // One past the cursor, which is now at 2, so this sets the last byte of the shared array.
    RavenColorPtr(cursor, 1).ptr() = 9;
    EXPECT_THAT(cursor.ToBytes(), ElementsAre(3, 9));
    EXPECT_EQ(cursor[-2], 1);
    EXPECT_THROW(cursor[-3], std::out_of_range);
    // Moves the cursor to 4, the end, where it may stand but not read; the failed read leaves it
    // there.
    EXPECT_THROW((++ ++cursor).plusplus(), std::out_of_range);
    EXPECT_EQ(cursor.offset(), 4);

    // Would cover bytes 2 to 4 of an array that ends at 3. The 9 that is still last below shows
    // that the refused call did not clear it.
    EXPECT_THROW(RavenTypes::MemSet(bytes, 2, 0, 3), std::out_of_range);
    RavenTypes::MemSet(bytes, 1, 0, 2);
    EXPECT_THAT(bytes, ElementsAre(1, 0, 0, 9));
}

TEST(ColorCursor, ComparesUpToTheLastByte)
{
    Bytes bytes{'x', 'A', 'b'};
    const RavenColorPtr cursor(bytes, 1);
    EXPECT_EQ(cursor.MemCmp(Bytes{'A', 'b', 0}, 2), 0);
    // Two bytes are left after the cursor, and running out of them gives -1, even against a zero.
    // A short argument gives -1 as well.
    EXPECT_EQ(cursor.MemCmp(Bytes{'A', 'b', 0}, 3), -1);
    EXPECT_EQ(cursor.MemCmp(Bytes{'A'}, 2), -1);
    EXPECT_EQ(cursor.Compare("Ab"), 0);
    EXPECT_GT(cursor.Compare("AB"), 0);
    // The first UTF-8 byte of "é" is above 127 and must count as larger than 'A', which a
    // comparison of signed bytes would turn round.
    EXPECT_LT(cursor.Compare("é"), 0);
    EXPECT_EQ(cursor.Compare("Abc"), -1);
    EXPECT_EQ(cursor.CompareNoCase("aB"), 0);
}

TEST(Rounding, IsDefinedForEveryNumber)
{
    // Halves go up, so -2.5 becomes -2. Numbers out of range stop at the limits of int, and what
    // is not a number gives 0.
    for (const auto& [x, rounded] :
         {std::pair{2.5, 3}, {-2.5, -2}, {1e300, kMaxInt}, {-kInfinity, kMinInt}, {kNotANumber, 0}})
        EXPECT_EQ(RavenMath::ravenRound(x), rounded) << x;
    // The quotient is rounded, but not always to the nearest: 33023 / 255 is about 129.502, yet
    // 129 is expected. An exact division would change this result.
    for (const auto& [x, quotient] : {std::pair{65025, 255}, {127, 0}, {128, 1}, {33023, 129}})
        EXPECT_EQ(RavenMath::div255(x), quotient) << x;
}

TEST(Screen, BuildsTheOrderedMatrices)
{
    const auto matrix = [](RavenScreenType type, int size) { return RavenScreen({{type, size, 1, 0, 1}}).mat(); };
    EXPECT_THAT(RavenScreen().mat(), ElementsAre(85, 170, 255, 1));
    EXPECT_EQ(matrix(ravenScreenDispersed, 4),
              (Bytes{17, 255, 34, 204, 153, 85, 170, 102, 51, 221, 1, 238, 187, 119, 136, 68}));
    EXPECT_EQ(matrix(ravenScreenClustered, 4),
              (Bytes{136, 1, 85, 221, 34, 170, 255, 119, 68, 204, 153, 17, 238, 102, 51, 187}));
    // A size of 0 gives the smallest screen, 2 by 2; below, 5 is raised to 8, which makes 64
    // cells, and a huge size is limited.
    EXPECT_THAT(matrix(ravenScreenClustered, 0), ElementsAre(1, 255, 170, 85));
    EXPECT_EQ(matrix(ravenScreenDispersed, 5).size(), 64U);
    EXPECT_EQ(RavenScreen({{ravenScreenDispersed, kMaxInt, 1, 0, 1}}).size(), RavenScreen::kMaxSize);
}

TEST(Screen, AppliesGammaAndThresholdsAndWrapsAround)
{
    // Gamma 2 squares the share: 85 is a third of 255, and a ninth of 255 is 28. The lowest
    // threshold stays 1. The next two lines raise or cap thresholds at half of 255, rounded to
    // 128.
    EXPECT_THAT(RavenScreen({{ravenScreenDispersed, 2, 2, 0, 1}}).mat(), ElementsAre(28, 113, 255, 1));
    EXPECT_THAT(RavenScreen({{ravenScreenDispersed, 2, 1, 0.5, 1}}).mat(), ElementsAre(128, 170, 255, 128));
    EXPECT_THAT(RavenScreen({{ravenScreenDispersed, 2, 1, 0, 0.5}}).mat(), ElementsAre(85, 128, 128, 1));
    // Column -1 wraps to 1 and row -2 to 0, where the threshold is 170; a value equal to it
    // passes.
    EXPECT_TRUE(RavenScreen().test(-1, -2, 170));
    EXPECT_FALSE(RavenScreen().test(-1, -2, 169));
    // Across the edge of a screen of 4, column 3 is only 1 away from column 0, so the squared
    // distance is 1 + 4.
    EXPECT_EQ(RavenScreen({{ravenScreenDispersed, 4, 1, 0, 1}}).distance(0, 0, 3, 2), 5);
}

TEST(Screen, TheStochasticOneKeepsTheToneAndClustersItsInk)
{
    const RavenScreen screen({{ravenScreenStochasticClustered, 64, 1, 0, 1}});
    for (const uint8_t gray : {0, 64, 128, 192, 255})
    {
        int set = 0;
        int changes = 0;
        for (int cell = 0; cell < 64 * 64; ++cell)
        {
            set += screen.test(cell % 64, cell / 64, gray);
            // The right neighbour of column 63 is column 64, which wraps around to 0.
            changes += screen.test(cell % 64, cell / 64, gray) != screen.test(cell % 64 + 1, cell / 64, gray);
        }
        const double share = gray / 255.0;
        // Allows about 20 of the 4096 cells too many or too few.
        EXPECT_NEAR(set / 4096.0, share, 0.005);
        // Pixels set at random would differ from their neighbours in 2 p (1 - p) of all cases.
        EXPECT_LE(changes / 4096.0, 0.85 * 2 * share * (1 - share)) << int{gray};
    }
}

} // namespace
} // namespace raster
