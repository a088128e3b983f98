/*
 * Checks the geometry stages beneath the painter: building paths, flattening them into edges,
 * snapping hinted points, scanning edges into pixel spans, and clipping. A path passes through
 * edgesOf into a scanner that answers row by row, so a wrong edge shows up again as a wrong span.
 * Spans and pixel boxes include both of their ends. The last test paints through emptied clips,
 * which must leave the picture blank.
 */
#include "raster/shapes.h"
#include "raster/stroke_adjust.h"

#include <random>

namespace raster {
namespace {

using testing::ElementsAre;
using testing::Field;

// The identity matrix keeps the path's own coordinates, and the final true closes open subpaths:
// an open path of two lines gives 3 edges instead of 2.
RavenXPath edgesOf(const RavenPath& path, double flatness = 1)
{
    return {path, kIdentity, flatness, true};
}

// Drains one row. The scanner keeps its place between calls, hence the non-const reference, and
// ends a row with an empty optional.
std::vector<PixelSpan> spansOf(RavenXPathScanner& scanner, int y)
{
    std::vector<PixelSpan> spans;
    while (const auto span = scanner.getNextSpan(y))
        spans.push_back(*span);
    return spans;
}

const RavenPath kTriangle = polygon({{0, 0}, {40, 0}, {0, 40}});

TEST(Path, FlagsItsSubpathsAndRefusesMisuse)
{
    RavenPath path = rectangle(10, 10, 20, 20);
    EXPECT_EQ(path.close(), ravenErrNoCurPt);
    EXPECT_EQ(path.lineTo(0, 0), ravenErrNoCurPt);
    EXPECT_EQ(path.curveTo(0, 0, 1, 1, 2, 2), ravenErrNoCurPt);
    EXPECT_EQ(path.getCurPt(), std::nullopt);
    EXPECT_EQ(path.moveTo(1, 1), ravenOk);
    EXPECT_EQ(path.moveTo(2, 2), ravenErrBogusPath);
    // Bit 1 marks a subpath's first point, 2 its last, and 4 both ends of a closed one. The
    // rectangle's five points read 5, 0, 0, 0, 6; the lone point is first and last at once, 3. The
    // refused calls added nothing.
    EXPECT_THAT(path.flags(), ElementsAre(5, 0, 0, 0, 6, 3));
}

TEST(Path, ClosesWithoutARepeatedPointUnlessForced)
{
    for (const bool force : {false, true})
    {
        RavenPath path = rectangle(7, 7, 8, 8);
        path.append(polyline({{0, 0}, {5, 0}, {0, 0}}));
        path.offset(1, 2);
        path.close(force);
        EXPECT_EQ(path.length(), force ? 9 : 8);
        EXPECT_EQ(path.pts().back(), (Point{1, 2}));
    }
}

TEST(EdgeList, FlagsTransformsClosesAndSortsItsSegments)
{
    const auto flags = [](uint32_t value) { return Field(&RavenXPathSeg::flags, value); };
    EXPECT_THAT(edgesOf(rectangle(10, 10, 20, 20)).segs(), ElementsAre(flags(1), flags(2), flags(1), flags(6)));

    const RavenPath open = polyline({{0, 4}, {4, 2}, {1, 0}});
    EXPECT_EQ(RavenXPath(open, kIdentity, 1, false).length(), 2);
    RavenXPath edges(open, {2, 0, 0, 1, 10, 0}, 1, true);
    edges.sort();
    ASSERT_EQ(edges.length(), 3);
    // The mapped points are (10, 4), (18, 2) and (12, 0). Sorting goes by the end with the smaller
    // y, so the two edges meeting at (12, 0) tie and the third comes last. It keeps its drawn
    // direction: its end is still (18, 2), and its slope is 8 / -2 = -4.
    EXPECT_EQ(edges.segs()[2].end(), (Point{18, 2}));
    EXPECT_EQ(RavenXPath::cmpXPathSegs(edges.segs()[2], edges.segs()[0]), 1);
    EXPECT_EQ(RavenXPath::cmpXPathSegs(edges.segs()[0], edges.segs()[1]), 0);
    EXPECT_EQ(edges.segs()[2].dxdy, -4);
    EXPECT_EQ(edges.segs()[2].dydx, -0.25);
}

TEST(EdgeList, CutsCurvesAsFinelyAsTheFlatnessAsksUpToALimit)
{
    RavenPath path;
    path.moveTo(0, 0);
    path.curveTo(1, 0, 2, 0, 3, 0);
    // The inner control points lie 0.5 from the chord's middle, and each halving halves that: 0.5
    // passes uncut, while 0.1 takes three halvings (0.0625), hence 8 pieces. Zero and not-a-number
    // run into the limit of 1024.
    for (const auto& [flatness, pieces] : {std::pair{1.0, 1}, {0.5, 1}, {0.1, 8}, {0, 1024}, {kNotANumber, 1024}})
        EXPECT_EQ(RavenXPath(path, kIdentity, flatness, false).length(), pieces) << flatness;
}

TEST(EdgeList, IsSpoiledByMillionsOfEdges)
{
    RavenPath path = polyline({{0, 0}});
    for (int i = 0; i < 5000; ++i)
        path.curveTo(9, 0, 0, 9, 0, 0);
    const RavenXPath edges = edgesOf(path, 0);
    EXPECT_TRUE(edges.isSpoiled());
    EXPECT_EQ(edges.length(), 0);
}

TEST(StrokeAdjustment, SnapsBothEdgesAndTheMiddleUnlessAHintIsSlanted)
{
    const Points points{{10.1, 0}, {10.1, 5}, {10.4, 5}, {10.4, 0}, {10.25, 0}, {10.3, 1}};
    Points snapped = points;
    // The hint names two edges by their first points, 0 and 2, and the range of points to move, 0
    // to 5. Both 10.1 and 10.4 round to 10, so the second edge goes to 10.99 to keep a width. The
    // midpoint 10.25 lands midway again; 10.3 matches none of the three and stays.
    applyHints({{0, 2, 0, 5}}, snapped);
    const auto x = [](double value) { return Field(&Point::x, testing::DoubleEq(value)); };
    EXPECT_THAT(snapped, ElementsAre(x(10), x(10), x(10.99), x(10.99), x(10.495), x(10.3)));

    Points untouched = points;
    // The edge from point 4 to point 5 is slanted, which cancels the upright hint in the same list
    // too.
    applyHints({{0, 2, 0, 5}, {0, 4, 0, 5}}, untouched);
    EXPECT_EQ(untouched, points);
    EXPECT_THROW(applyHints({{0, 5, 0, 1}}, untouched), std::out_of_range);
    EXPECT_THROW(applyHints({{0, 2, 0, kMaxInt}}, untouched), std::out_of_range);
}

TEST(Scanner, ReportsSpansRowByRowWithinItsLimits)
{
    RavenPath path = rectangle(10, 10, 20, 20);
    path.append(rectangle(30, 11, 32, 12));
    RavenXPathScanner scanner(edgesOf(path), false, 11, 100);

    EXPECT_EQ(scanner.getBBox(), (PixelBox{10, 11, 32, 20}));
    EXPECT_TRUE(scanner.hasPartialClip());
    EXPECT_EQ(scanner.getNextSpan(10), std::nullopt);
    EXPECT_EQ(scanner.getNextSpan(11), (PixelSpan{10, 20}));
    // Asking for another row midway through row 11 restarts the walk, so row 11 then yields its
    // first span again.
    EXPECT_THAT(spansOf(scanner, 20), ElementsAre(PixelSpan{10, 20}));
    EXPECT_THAT(spansOf(scanner, 11), ElementsAre(PixelSpan{10, 20}, PixelSpan{30, 32}));
    EXPECT_EQ(scanner.getSpanBounds(12), (PixelSpan{10, 32}));
    // The antialiased box divides by 4 and truncates towards zero: 13 becomes 3, and -3 becomes 0,
    // not -1.
    EXPECT_EQ(RavenXPathScanner(edgesOf(rectangle(-3, 0, 13, 8)), false, 0, 8).getBBoxAA(), (PixelBox{0, 0, 3, 2}));

    RavenXPathScanner empty(edgesOf({}), false, 0, 100);
    EXPECT_FALSE(empty.getNextSpan(0) || empty.test(0, 0) || empty.testSpan(0, 0, 0));
    EXPECT_EQ(empty.getSpanBounds(0), (PixelSpan{1, 0}));
}

TEST(Scanner, AnswersTheSameByPixelAndBySpan)
{
    std::minstd_rand random;
    for (int round = 0; round < 40; ++round)
    {
        Points corners(7);
        for (Point& corner : corners)
            corner = {random() % 200 / 10.0, random() % 200 / 10.0};
        RavenXPathScanner scanner(edgesOf(polygon(corners)), round % 2 == 1, 0, 20);
        for (int y = 0; y < 20; ++y)
        {
            const auto spans = spansOf(scanner, y);
            for (int x = 0; x < 20; ++x)
            {
                const auto holdsX = [x](PixelSpan span) { return span.x0 <= x && x <= span.x1; };
                ASSERT_EQ(scanner.test(x, y), std::ranges::any_of(spans, holdsX));
                ASSERT_EQ(scanner.testSpan(x, x + 2, y),
                          scanner.test(x, y) && scanner.test(x + 1, y) && scanner.test(x + 2, y));
            }
        }
    }
}

TEST(Scanner, RefusesToTabulateMillionsOfRows)
{
    EXPECT_THROW(RavenXPathScanner(edgesOf(rectangle(0, -1e8, 1, 1e8)), false, kMinInt, kMaxInt), std::length_error);
}

TEST(Clip, ClassifiesPixelsBlocksAndSpans)
{
    const RavenClip clip(640, 480, 0, 0, false);
    EXPECT_TRUE(clip.test(639, 479));
    EXPECT_FALSE(clip.test(640, 0) || clip.test(-1, 0));
    EXPECT_EQ(clip.testRect(0, 0, 639, 479), ravenClipAllInside);
    EXPECT_EQ(clip.testRect(-1, 0, 10, 10), ravenClipPartial);
    EXPECT_EQ(clip.testRect(640, 0, 700, 10), ravenClipAllOutside);
    EXPECT_EQ(clip.testRect(-20, 0, -1, 10), ravenClipAllOutside);
    EXPECT_EQ(clip.testSpan(0, 639, 479), ravenClipAllInside);
    EXPECT_EQ(clip.testSpan(600, kMaxInt, 5), ravenClipPartial);
    EXPECT_EQ(clip.testSpan(0, 10, 480), ravenClipAllOutside);

    const RavenClip fractional(10.5, 0, 20.5, 10, false);
    EXPECT_TRUE(fractional.test(10, 0) && fractional.test(20, 0));
    EXPECT_EQ(fractional.testSpan(10, 20, 0), ravenClipPartial);
}

TEST(Clip, TakesAnUprightRectangleAsItsBoundsAndAnyOtherPathAsACondition)
{
    for (const bool antialias : {false, true})
    {
        RavenClip clip(0, 0, 100, 100, antialias);
        clip.clipToPath(rectangle(2, 2, 50, 50), kIdentity, 1, false);
        clip.clipToPath(polygon({{0, 0}, {0, 30}, {30, 30}, {30, 0}}), kIdentity, 1, false);
        EXPECT_EQ(clip.getNumPaths(), 0);
        EXPECT_EQ((Box{clip.getXMin(), clip.getYMin(), clip.getXMax(), clip.getYMax()}), (Box{2, 2, 30, 30}));

        const RavenClip before = clip.copy();
        clip.clipToPath(kTriangle, kIdentity, 1, false);
        EXPECT_TRUE(clip.test(5, 29) && before.test(25, 25));
        EXPECT_FALSE(clip.test(25, 25));
        // This block lies well inside the triangle, yet a clip that holds a path does not vouch
        // for blocks. Partial leaves the caller to test pixels; the span from 25 to 28 gets it
        // although it is wholly outside.
        EXPECT_EQ(clip.testRect(5, 5, 6, 6), ravenClipPartial);
        EXPECT_EQ(clip.testSpan(5, 10, 25), ravenClipAllInside);
        EXPECT_EQ(clip.testSpan(25, 28, 25), ravenClipPartial);

        clip.resetToRect(0, 0, 100, 100);
        EXPECT_EQ(clip.testRect(0, 0, 99, 99), ravenClipAllInside);
    }
}

TEST(Clip, LetsNothingThroughOnceItIsEmpty)
{
    // Each way must end in a clip that blocks, even where clipToPath reports an error: keeping the
    // former clip would let the paint through.
    const std::function<void(RavenClip&)> ways[] = {
        [](RavenClip& clip) { clip.clipToRect(20, 20, 30, 30); },
        [](RavenClip& clip) { clip.clipToRect(kNotANumber, 0, 4, 4); },
        [](RavenClip& clip) { EXPECT_EQ(clip.clipToPath({}, kIdentity, 1, false), ravenOk); },
        [](RavenClip& clip) {
            EXPECT_EQ(clip.clipToPath(kTriangle, {1e300, 0, 0, 1}, 1, false), ravenErrBogusPath);
        },
        [](RavenClip& clip) {
            clip.resetToRect(0, 0, kInfinity, kInfinity);
            EXPECT_EQ(clip.clipToPath(kTriangle, {1, 0, 0, 1e6}, 1, false), ravenErrBogusPath);
        },
        [](RavenClip& clip) {
            // Both rectangles touch pixel 2 but share no area, so the emptiness shows in the exact
            // coordinates and not in the pixel bounds.
            clip.clipToRect(0, 0, 2.1, 4);
            clip.clipToRect(2.2, 0, 4, 4);
        },
    };
    for (const bool antialias : {false, true})
    {
        for (const auto& empty : ways)
        {
            Canvas canvas(4, 4, antialias);
            empty(canvas.engine.state.clip);
            canvas.fillAll();
            EXPECT_EQ(pictureOf(canvas.bitmap), Picture(4, "....")) << "way " << &empty - ways;
        }
    }
}

} // namespace
} // namespace raster
