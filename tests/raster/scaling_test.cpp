/*
 * Feeds small images and masks to the scaling functions and compares the resulting bytes with
 * averages and repetitions worked out by hand. Sources are callbacks that hand out one row a call,
 * so the scalers read an image once from top to bottom. Flipping and the rounding of image edges
 * are checked on their own.
 */
#include "raster/scaling.h"
#include "raster/shapes.h"

namespace raster {
namespace {

using testing::Each;
using testing::ElementsAre;

/// Hands out the bytes row by row, with each pixel's first component as its alpha.
RavenImageSource rowsOf(Bytes bytes)
{
    // The callback owns the bytes and its reading position, so a source serves for one scaling
    // only. Reading more rows than were given makes at() throw std::out_of_range.
    return [bytes, next = size_t{0}](RavenColorPtr components, std::span<uint8_t> alphas) mutable {
        const auto row = components.buffer();
        for (uint8_t& byte : row)
            byte = bytes.at(next++);
        // Masks pass an empty span, which skips the loop and its division. A row of 6 bytes with 2
        // alphas has 3 components a pixel, so the alphas are bytes 0 and 3.
        for (size_t x = 0; x < alphas.size(); ++x)
            alphas[x] = row[x * (row.size() / alphas.size())];
        return true;
    };
}

Bytes scaledMask(const Bytes& mask, int width, int height, int scaledWidth, int scaledHeight)
{
    const RavenImageSource rows = rowsOf(mask);
    const auto source = [&](RavenColorPtr row) { return rows(row, {}); };
    return bytesOf(scaleMask(source, width, height, scaledWidth, scaledHeight).getDataPtr());
}

TEST(Scaling, AveragesOrRepeatsInEachDirection)
{
    // When sizes do not divide evenly, the last box or pixel gets the surplus. For 2 by 1 the
    // first box is one column, (10 + 50) / 2 = 30, and the second two, (20 + 40 + 60 + 80) / 4 =
    // 50. For 4 by 1 the column averages 30, 40 and 60 end with 60 twice.
    const Bytes image{10, 20, 40, 50, 60, 80};
    for (const auto& [width, height, expected] : {std::tuple{3, 2, image},
                                                  {2, 1, {30, 50}},
                                                  {4, 1, {30, 40, 60, 60}},
                                                  {2, 3, {10, 30, 50, 70, 50, 70}},
                                                  {4, 3, {10, 20, 40, 40, 50, 60, 80, 80, 50, 60, 80, 80}}})
    {
        const RavenBitmap scaled = scaleImage(rowsOf(image), ravenModeMono8, 1, true, 3, 2, width, height);
        EXPECT_EQ(bytesOf(scaled.getDataPtr()), expected);
        EXPECT_EQ(bytesOf(scaled.getAlphaPtr()), expected);
    }
}

TEST(Scaling, WritesTheByteOrderOfTheMode)
{
    for (const auto& [mode, bytes] :
         {std::pair{ravenModeRGB8, Bytes{30, 40, 50}}, {ravenModeBGR8, {50, 40, 30}}, {ravenModeMono1, {0}}})
    {
        const RavenBitmap scaled = scaleImage(rowsOf({10, 20, 30, 50, 60, 70}), mode, 3, true, 2, 1, 1, 1);
        EXPECT_EQ(bytesOf(scaled.getDataPtr()), bytes);
        EXPECT_EQ(scaled.getAlpha(0, 0), 30);
    }
}

TEST(Scaling, FillsThePaddedRowsOfAGivenBitmap)
{
    // Rows are padded to 2 bytes, and the 9s show that the second byte of each is left untouched.
    Bytes data(4, 9);
    RavenBitmap dest(data, 1, 2, 2, ravenModeMono8, false);
    scaleImageYuXd(rowsOf({10, 30}), 1, 2, 1, dest);
    EXPECT_THAT(data, ElementsAre(20, 9, 20, 9));

    RavenBitmap withAlpha(1, 1, 1, ravenModeMono8, true);
    EXPECT_THROW(scaleMaskYuXu([](RavenColorPtr) { return true; }, 1, 1, withAlpha), std::invalid_argument);
}

TEST(Scaling, KeepsTheToneOfAVeryLargeBox)
{
    // The sum is 307200 * 200 = 61440000. Dividing by a reciprocal cut to 23 fraction bits, 27
    // instead of 27.3, would darken the result to 197.
    const RavenBitmap dot = scaleImage(rowsOf(Bytes(640 * 480, 200)), ravenModeMono8, 1, false, 640, 480, 1, 1);
    EXPECT_EQ(pixelAt(dot, 0, 0)[0], 200);
}

TEST(Scaling, GivesAFullyPaintedMaskBox255WhateverItsArea)
{
    // Three of four painted pixels give 255 * 3 / 4, cut to 191. Below, the 7 shows that a mask
    // byte counts as painted whatever its value above 0.
    EXPECT_THAT(scaledMask({1, 1, 0, 1}, 2, 2, 1, 1), ElementsAre(191));
    EXPECT_THAT(scaledMask({0, 7}, 2, 1, 3, 2), ElementsAre(0, 255, 255, 0, 255, 255));
    for (int side = 1; side <= 30; ++side)
    {
        for (const auto& [width, height] : {std::pair{1, 1}, {2, 40}, {40, 1}})
            EXPECT_THAT(scaledMask(Bytes(side * 7, 1), side, 7, width, height), Each(255)) << side;
    }
}

TEST(Scaling, RefusesImpossibleSizes)
{
    EXPECT_THROW(scaledMask({1}, 1, 1, 0, 1), std::invalid_argument);
    EXPECT_THROW(scaledMask({1}, 1, -1, 1, 1), std::invalid_argument);
    EXPECT_THROW(scaleImage(rowsOf({1}), ravenModeRGB8, 1, false, 1, 1, 1, 1), std::invalid_argument);
    // The source holds a single byte, so getting length_error and not at()'s out_of_range means
    // that the size is refused before the row is read through.
    EXPECT_THROW(scaledMask({1}, kMaxInt, 1, 1, 1), std::length_error);
    EXPECT_THROW(scaledMask({1}, 1, 1, kMaxInt, kMaxInt), std::length_error);
}

TEST(Flipping, SwapsPaddedRowsAndTheirAlpha)
{
    Bytes data{1, 2, 3, 0, 4, 5, 6, 0, 7, 8, 9, 0};
    RavenBitmap bitmap(data, 1, 3, 4, ravenModeRGB8, true);
    bitmap.getAlphaPtr()[0] = 50;
    vertFlipImage(bitmap, 1, 3, 3);
    EXPECT_EQ(data, (Bytes{7, 8, 9, 0, 4, 5, 6, 0, 1, 2, 3, 0}));
    EXPECT_THAT(bytesOf(bitmap.getAlphaPtr()), ElementsAre(0, 0, 50));
    EXPECT_THROW(vertFlipImage(bitmap, 1, 4, 3), std::out_of_range);
}

TEST(ImageEdges, RoundOutwardsOrForGlyphsToTheNearest)
{
    // An upper edge is one past the last pixel, so even the whole number 2 moves on to 3. Infinity
    // is held at the largest int.
    EXPECT_EQ(imgCoordMungeLowerC(-0.5, false), -1);
    EXPECT_EQ(imgCoordMungeUpperC(2, false), 3);
    EXPECT_EQ(imgCoordMungeUpperC(kInfinity, false), kMaxInt);
    EXPECT_EQ(imgCoordMungeLowerC(2.5, true), 2);
    EXPECT_EQ(imgCoordMungeUpperC(2.6, true), 3);
}

} // namespace
} // namespace raster
