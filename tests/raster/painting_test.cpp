/*
 * Paints, clears and composites on very small bitmaps and compares the resulting bytes or a
 * picture of them. A canvas pairs a bitmap with its engine; each test sets the engine's state
 * first and then paints, so the pixels show what that state did. Many cases run with and without
 * antialiasing, as both have to agree wherever no edge is partly covered. The rest feed in extreme
 * sizes and coordinates, which must leave pixels outside the valid area alone.
 */
#include "raster/shapes.h"

namespace raster {
namespace {

using testing::Each;
using testing::ElementsAre;
using testing::IsEmpty;

// Its color depends on the position, and isStatic says so; an engine that asked once and reused
// the answer would paint one flat value. Pixel (1, 1) gives 110.
class Gradient : public RavenPattern
{
public:
    std::unique_ptr<RavenPattern> copy() const override { return std::make_unique<Gradient>(); }
    RavenColor getColor(int x, int y) const override { return {static_cast<uint8_t>(100 * y + 10 * x)}; }
    bool isStatic() const override { return false; }
};

RavenBitmap grayBitmap(int width, const Bytes& pixels, const Bytes& alphas = {})
{
    // The height follows from the number of pixels, and a row alignment of 1 leaves no padding, so
    // the plain copies below line up. An alpha plane exists only when alphas are given.
    RavenBitmap bitmap(width, static_cast<int>(pixels.size()) / width, 1, ravenModeMono8, !alphas.empty());
    std::ranges::copy(pixels, bitmap.getDataPtr().begin());
    std::ranges::copy(alphas, bitmap.getAlphaPtr().begin());
    return bitmap;
}

Bytes dataOf(const Canvas& canvas)
{
    return bytesOf(canvas.bitmap.getDataPtr());
}

TEST(Painting, WritesEachFormatThroughTheTransferTables)
{
    for (const auto& [mode, alpha, bytes] : {std::tuple{ravenModeMono8, false, Bytes{41}},
                                             {ravenModeMono8, true, {41}},
                                             {ravenModeRGB8, true, {11, 21, 31}},
                                             {ravenModeBGR8, false, {31, 21, 11}},
                                             {ravenModeBGR8, true, {31, 21, 11}}})
    {
        for (const bool antialias : {false, true})
        {
            Canvas canvas(1, 1, antialias, mode, alpha);
            RavenState& state = canvas.engine.state;
            state.rgbTransferR[10] = 11;
            state.rgbTransferG[20] = 21;
            state.rgbTransferB[30] = 31;
            state.grayTransfer[10] = 41;
            state.setFillPattern(solid({10, 20, 30}));
            canvas.fillAll();
            EXPECT_EQ(dataOf(canvas), bytes);
            // Each also accepts an empty plane, so the cases without alpha pass as well.
            EXPECT_THAT(bytesOf(canvas.bitmap.getAlphaPtr()), Each(255));
            EXPECT_THAT(canvas.engine.m_Rs, IsEmpty());
        }
    }
}

TEST(Painting, HalftonesAOneBitBitmap)
{
    for (const bool antialias : {false, true})
    {
        Canvas canvas(10, 2, antialias, ravenModeMono1);
        // On a white ground the dots prove that black pixels are written too, not just skipped.
        canvas.engine.clear({255});
        canvas.engine.setFillPattern(solid({100}));
        canvas.fillAll();
        EXPECT_THAT(pictureOf(canvas.bitmap), ElementsAre("#.#.#.#.#.", ".#.#.#.#.#"));
    }
}

TEST(Painting, AsksAChangingPatternAtEachPixel)
{
    for (const bool antialias : {false, true})
    {
        Canvas canvas(3, 2, antialias, ravenModeMono8, true);
        canvas.engine.setFillPattern(std::make_shared<Gradient>());
        canvas.fillAll();
        EXPECT_THAT(dataOf(canvas), ElementsAre(0, 10, 20, 100, 110, 120));
    }
}

TEST(Painting, BlendsByOpacitySoftMaskAndBackdrop)
{
    Canvas half(1, 1, false, ravenModeMono8, true);
    half.engine.clear({50}, 128);
    half.engine.setFillAlpha(0.5);
    half.fillAll();
    // The new alpha is 128 + 128 - 64 = 192. Of that the fill holds 128 and the old value of 50
    // keeps the remaining 64, which gives 186.
    EXPECT_THAT(dataOf(half), ElementsAre((64 * 50 + 128 * 255) / 192));
    EXPECT_EQ(half.bitmap.getAlpha(0, 0), 192);

    Canvas masked(4, 1);
    masked.engine.setSoftMask(std::make_shared<RavenBitmap>(grayBitmap(3, {0, 100, 255})));
    masked.fillAll();
    // The mask is one pixel narrower than the canvas, and beyond it nothing is painted.
    EXPECT_THAT(dataOf(masked), ElementsAre(0, 100, 255, 0));

    const RavenBitmap backdrop = grayBitmap(3, {0, 0, 0}, {0, 0, 255});
    Canvas group(3, 1, false, ravenModeMono8, true);
    // The offset of 1 puts canvas pixels 0 to 2 over backdrop pixels 1 to 3. Only the middle one
    // finds an opaque backdrop, so half-opaque white over black gives 128 there; pixel 3 does not
    // exist and counts as transparent. The group's alpha leaves the backdrop out and stays 128.
    group.engine.setInNonIsolatedGroup(backdrop, 1, 0);
    group.engine.setFillAlpha(0.5);
    group.fillAll();
    EXPECT_THAT(dataOf(group), ElementsAre(255, 128, 255));
    EXPECT_THAT(bytesOf(group.bitmap.getAlphaPtr()), Each(128));
}

TEST(Painting, ShadesEdgePixelsByTheirCoverageUnlessInShading)
{
    Canvas canvas(6, 1, true);
    canvas.engine.fill(rectangle(1.5, -1, 4.1, 2), false);
    // Pixel 1 is half covered and pixel 4 by one subcolumn of four. The values match coverage
    // raised to the power 1.5: 0.354 * 255 is 90 and 0.125 * 255 is 32.
    EXPECT_THAT(dataOf(canvas), ElementsAre(0, 90, 255, 255, 32, 0));
    EXPECT_EQ(canvas.engine.getModRegion(), (PixelBox{1, 0, 4, 0}));

    canvas.engine.setInShading(true);
    canvas.engine.fill(rectangle(1.5, -1, 4.1, 2), false);
    EXPECT_THAT(pictureOf(canvas.bitmap), ElementsAre(".####."));
}

TEST(Painting, StaysInsideAClipPathUntilTheStateIsRestored)
{
    for (const auto& [antialias, picture] :
         {std::pair{false, Picture{"####.", "###..", "##..."}}, {true, {"###+.", "##+..", "#+..."}}})
    {
        Canvas canvas(5, 3, antialias);
        EXPECT_EQ(canvas.engine.restoreState(), ravenErrNoSave);
        canvas.engine.saveState();
        canvas.engine.clipToPath(polygon({{0, 0}, {3.9, 0}, {0, 3.9}}), false);
        canvas.fillAll();
        // Without antialiasing a pixel that the slanted edge touches is painted in full; with it
        // the same pixel gets a partial shade.
        EXPECT_EQ(pictureOf(canvas.bitmap), picture);

        EXPECT_EQ(canvas.engine.restoreState(), ravenOk);
        EXPECT_EQ(canvas.engine.restoreState(), ravenErrNoSave);
        canvas.fillAll();
        EXPECT_EQ(pictureOf(canvas.bitmap), Picture(3, "#####"));
    }
}

TEST(Painting, SnapsAQuadrilateralWithStrokeAdjustment)
{
    const Points corners{{0.7, 0.7}, {3.3, 0.7}, {3.3, 2.3}, {0.7, 2.3}};
    for (const RavenPath& path : {polyline(corners), polygon(corners)})
    {
        Canvas canvas(4, 3, true);
        canvas.engine.setStrokeAdjust(true);
        canvas.engine.fill(path, false);
        // The edges snap to 1 and 3 across and to 1 and 2 down, leaving two full pixels and no
        // shaded border. The open outline must be recognized as well as the closed one.
        EXPECT_THAT(pictureOf(canvas.bitmap), ElementsAre("....", ".##.", "...."));
    }
}

TEST(Painting, DrawsSinglePixelsWithTheClipsCoverage)
{
    Canvas canvas(5, 1, true);
    canvas.engine.state.clip.clipToRect(1.5, 0, 3.5, 1);
    RavenPipe pipe;
    canvas.engine.pipeInit(pipe, 0, 0, nullptr, {255}, 255, true, false);
    // The loop starts and ends one pixel off the bitmap, where nothing may be written. Pixel 3
    // shows 166 because the clip's right edge at 3.5 takes in the subcolumn it touches, making
    // three of four.
    for (int x = -1; x <= 5; ++x)
    {
        pipe.shape = 255;
        canvas.engine.drawAAPixel(pipe, x, 0);
    }
    EXPECT_THAT(dataOf(canvas), ElementsAre(0, 90, 255, 166, 0));
    EXPECT_THROW(Canvas(1, 1).engine.drawAAPixel(pipe, 0, 0), std::logic_error);
}

TEST(Painting, RefusesCoordinatesThatAreHugeInfiniteOrNotANumber)
{
    for (const bool antialias : {false, true})
    {
        for (const double wild : {3e9, -3e9, 1e300, kInfinity, -kInfinity, kNotANumber})
        {
            Canvas canvas(4, 2, antialias);
            canvas.engine.setStrokeAdjust(true);
            RavenPath curved = polyline({{0, 0}, {3, 0}});
            curved.curveTo(wild, 1, 1, wild, 0, 2);
            for (const RavenPath& path :
                 {curved, rectangle(1, 1, wild, wild), canvas.engine.makeStrokePath(curved, wild)})
            {
                const RavenError result = canvas.engine.fill(path, false);
                // A path that lies wholly outside may be accepted, since it paints nothing; the
                // others must be refused.
                EXPECT_TRUE(result == ravenErrBogusPath || canvas.engine.pathAllOutside(path)) << wild;
            }
            EXPECT_EQ(pictureOf(canvas.bitmap), Picture(2, "....")) << wild;
        }
    }
}

TEST(Painting, KeepsToTheBitmapHoweverWideTheClipAndThePath)
{
    for (const bool antialias : {false, true})
    {
        Canvas canvas(3, 2, antialias);
        canvas.engine.state.clip.resetToRect(-kInfinity, -kInfinity, kInfinity, kInfinity);
        EXPECT_EQ(canvas.engine.fill(polygon({{-2e8, -1e8}, {2e8, -1e8}, {0, 2e8}}), false), ravenOk);
        // The slope of 2e8 over 1e-320 overflows to infinity, which the edge code has to survive.
        EXPECT_EQ(canvas.engine.fill(polygon({{0, 0}, {2e8, 1e-320}, {1, 1}}), false), ravenOk);
        EXPECT_EQ(pictureOf(canvas.bitmap), Picture(2, "###"));

        RavenPipe pipe;
        canvas.engine.pipeInit(pipe, 0, 0, nullptr, {}, 255, false, false);
        // Of these rows only 1 lies on the bitmap, and the extreme x values must be cut to it
        // without overflowing.
        for (const int y : {kMinInt, -1, 1, 2, kMaxInt})
            canvas.engine.drawSpan(pipe, kMinInt, kMaxInt, y, antialias);
        EXPECT_THAT(pictureOf(canvas.bitmap), ElementsAre("###", "..."));
    }
}

TEST(Painting, RefusesAPathThatCrossesTheRowsTooOften)
{
    Canvas canvas(1, 10'000);
    // Nearly 2000 lines over 10,000 rows make about 20 million crossings, though the bitmap is one
    // pixel wide.
    RavenPath zigzag = polyline({{0, 0}});
    for (int i = 1; i < 2000; ++i)
        zigzag.lineTo(0, i % 2 * 10'000);
    EXPECT_EQ(canvas.engine.fill(zigzag, false), ravenErrBogusPath);
    EXPECT_THAT(dataOf(canvas), Each(0));
}

TEST(Painting, DoesNothingOnABitmapOfUnusableWidth)
{
    Bytes white(3, 255);
    for (const int width : {kMinInt, 0, kMaxInt})
    {
        for (const bool antialias : {false, true})
        {
            // With three bytes per pixel the row size for kMaxInt does not fit an int. The calls
            // must return normally and leave the modified region as it was.
            RavenBitmap bitmap({}, width, kMaxInt, 1, ravenModeRGB8, true);
            Raven engine(bitmap, antialias);
            const PixelBox untouched = engine.getModRegion();
            EXPECT_EQ(engine.fill(rectangle(-9, 0, 9, 1e8), false), ravenOk);
            EXPECT_EQ(engine.composite(bitmap, 0, 0, 0, 0, 9, 9, true, false), ravenOk);
            EXPECT_EQ(engine.blitTransparent(bitmap, 0, 0, 0, 0, 9, 9), ravenOk);
            engine.clear({1, 2, 3});
            engine.compositeBackground(RavenColorPtr(white));
            EXPECT_EQ(engine.getModRegion(), untouched);
        }
    }
}

TEST(Clearing, FillsEachFormatAndThePaddingOnlyWithAUniformByte)
{
    // The fourth byte is padding and keeps its 9 unless all bytes of the color are equal. Gray
    // modes read the first component alone, so {7, 1, 2} counts as uniform. One-bit bitmaps switch
    // from 0 to 255 at 128.
    for (const auto& [mode, color, bytes] : {std::tuple{ravenModeRGB8, RavenColor{255, 1, 2}, Bytes{255, 1, 2, 9}},
                                             {ravenModeBGR8, {255, 1, 2}, {2, 1, 255, 9}},
                                             {ravenModeRGB8, {200, 200, 200}, Bytes(4, 200)},
                                             {ravenModeMono8, {7, 1, 2}, Bytes(4, 7)},
                                             {ravenModeMono1, {127}, Bytes(4, 0)},
                                             {ravenModeMono1, {128}, Bytes(4, 255)}})
    {
        Bytes data(4, 9);
        RavenBitmap bitmap(data, 1, 1, 4, mode, true);
        Raven engine(bitmap, false);
        engine.clear(color, 33);
        EXPECT_EQ(data, bytes);
        EXPECT_EQ(bitmap.getAlpha(0, 0), 33);
        EXPECT_EQ(engine.getModRegion(), (PixelBox{0, 0, 0, 0}));
    }
}

TEST(Compositing, DrawsASourceByItsAlphaWithinTheClip)
{
    const RavenBitmap source = grayBitmap(4, {9, 200, 200, 200}, {255, 128, 0, 255});
    for (const auto& [noClip, last] : {std::pair{false, 2}, {true, 3}})
    {
        Canvas canvas(4, 1);
        canvas.engine.state.clip.clipToRect(0, 0, 3, 1);
        EXPECT_EQ(canvas.engine.composite(source, 1, 0, 1, 0, 3, 1, noClip, false), ravenOk);
        // 200 at alpha 128 over 0 gives 100. The clip ends at x = 3, so the last pixel arrives
        // only with noClip. The modified region also counts pixel 2, whose alpha of 0 changed
        // nothing.
        EXPECT_THAT(dataOf(canvas), ElementsAre(0, 100, 0, noClip ? 200 : 0));
        EXPECT_EQ(canvas.engine.getModRegion(), (PixelBox{1, 0, last, 0}));
    }
}

TEST(Compositing, CountsTheBackdropOfANonIsolatedGroupOnce)
{
    // The group holds 200 at half alpha over its backdrop of 100.
    const RavenBitmap group = grayBitmap(1, {150}, {128});
    // For a non-isolated group the backdrop's share is first taken out of 150, which gives about
    // 199, and blending that over 100 yields 149. Otherwise 150 is blended as it stands, (127 *
    // 100 + 128 * 150) / 255 = 125, and the backdrop counts twice.
    for (const auto& [nonIsolated, result] : {std::pair{true, 149}, {false, 125}})
    {
        Canvas canvas(1, 1);
        canvas.engine.clear({100});
        canvas.engine.composite(group, 0, 0, 0, 0, 1, 1, true, nonIsolated);
        EXPECT_THAT(dataOf(canvas), ElementsAre(result));
    }
}

TEST(Compositing, LeavesOutWhatLiesBeyondEitherBitmapAndRefusesAnotherMode)
{
    const RavenBitmap source = grayBitmap(2, {1, 2, 3, 4});
    using Copy = std::function<RavenError(Raven&, int, int)>;
    const Copy composite = [&](Raven& engine, int from, int to) {
        return engine.composite(source, from, from, to, to, kMaxInt, kMaxInt, true, false);
    };
    const Copy blit = [&](Raven& engine, int from, int to) {
        return engine.blitTransparent(source, from, from, to, to, kMaxInt, kMaxInt);
    };
    for (const Copy& copy : {composite, blit})
    {
        Canvas canvas(2, 2);
        // From 0 to -1 the source's last pixel, 4, lands on the first canvas pixel; from -1 to 0
        // its first, 1, lands on the last. The extreme pairs overlap nothing, and adding the huge
        // sizes to them must not overflow.
        for (const auto& [from, to] : {std::pair{0, -1}, {-1, 0}, {kMinInt, 0}, {0, kMaxInt}, {kMaxInt, kMinInt}})
            EXPECT_EQ(copy(canvas.engine, from, to), ravenOk);
        EXPECT_THAT(dataOf(canvas), ElementsAre(4, 0, 0, 1));

        Canvas color(1, 1, false, ravenModeBGR8);
        EXPECT_EQ(copy(color.engine, 0, 0), ravenErrModeMismatch);
        EXPECT_THAT(dataOf(color), Each(0));
    }
}

TEST(Compositing, CopiesBitsAcrossByteBoundariesAndMakesThemTransparent)
{
    Bytes bits{0b0000'0010, 0b1000'0000};
    Canvas canvas(10, 1, false, ravenModeMono1, true);
    canvas.engine.clear({255}, 9);
    // Source bits 5 to 9 are 0, 1, 0, 1, 0 and go to pixels 4 to 8, so the reads and the writes
    // both cross a byte boundary. Black pixels within that range become transparent too.
    canvas.engine.blitTransparent({bits, 16, 1, 1, ravenModeMono1, false}, 5, 0, 4, 0, 5, 1);
    EXPECT_THAT(pictureOf(canvas.bitmap), ElementsAre("####.#.#.#"));
    EXPECT_EQ(bytesOf(canvas.bitmap.getAlphaPtr()), (Bytes{9, 9, 9, 9, 0, 0, 0, 0, 0, 9}));
}

TEST(Compositing, FlattensOntoABackgroundInTheBitmapsByteOrder)
{
    Bytes background{255, 20, 30};
    RavenBitmap gray = grayBitmap(3, {0, 0, 0}, {0, 255, 128});
    Raven(gray, false).compositeBackground(RavenColorPtr(background));
    EXPECT_THAT(bytesOf(gray.getDataPtr()), ElementsAre(255, 0, 127));
    EXPECT_THAT(bytesOf(gray.getAlphaPtr()), Each(255));

    // The background's bytes are taken in the bitmap's own order, so BGR gets them unswapped,
    // unlike the color given to clear.
    for (const auto& [mode, bytes] :
         {std::pair{ravenModeRGB8, background}, {ravenModeBGR8, background}, {ravenModeMono1, {0x80}}})
    {
        Canvas canvas(1, 1, false, mode, true);
        canvas.engine.compositeBackground(RavenColorPtr(background));
        EXPECT_EQ(dataOf(canvas), bytes);
    }
}

} // namespace
} // namespace raster
