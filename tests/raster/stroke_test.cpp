/*
 * Exercises stroking, dashing and curve flattening, mostly by splitting the returned paths into
 * lists of points and comparing them with outlines worked out by hand. A stroke comes out as
 * separate shapes in path order, a segment, the join after it, then the next segment, so a test
 * picks a join by its index. Caps, joins and dashes stay set on the engine until they are set
 * again.
 */
#include "raster/flatten.h"
#include "raster/shapes.h"

#include <random>

namespace raster {
namespace {

using testing::ElementsAre;
using Hints = std::vector<RavenPathHint>;
using Shapes = std::vector<Points>;

Shapes shapesOf(const RavenPath& path)
{
    Shapes shapes;
    // The index last is inclusive. A closed subpath ends with a copy of its first point, which is
    // left out, so a closed square gives four points.
    for (const auto [first, last, closed] : path.subpaths())
        shapes.emplace_back(path.pts().begin() + first, path.pts().begin() + last + (closed ? 0 : 1));
    return shapes;
}

double distanceToSegment(Point p, Point a, Point b)
{
    // Clamps the foot of the perpendicular to the segment: for (13, 4) and the segment from (0, 0)
    // to (10, 0) the share 1.3 becomes 1 and the distance 5. The ends must differ, as their
    // squared distance is the divisor.
    const Point away = p - (a + std::clamp(dot(p - a, b - a) / dot(b - a, b - a), 0.0, 1.0) * (b - a));
    return std::hypot(away.x, away.y);
}

class Stroking : public testing::Test
{
protected:
    Shapes outline(const RavenPath& path) const { return shapesOf(engine.makeStrokePath(path, 2)); }

    Shapes dashes(const std::vector<double>& lengths, double phase, const RavenPath& path)
    {
        engine.setLineDash(lengths, phase);
        return shapesOf(engine.makeDashedPath(path));
    }

    const RavenPath line = polyline({{0, 0}, {10, 0}});
    const RavenPath bend = polyline({{0, 0}, {10, 0}, {10, 10}});
    Canvas canvas{40, 40};
    Raven& engine = canvas.engine;
};

TEST_F(Stroking, CapsTheEndsOfAnOpenLine)
{
    EXPECT_EQ(outline(line), (Shapes{{{0, 1}, {0, -1}, {10, -1}, {10, 1}}}));
    EXPECT_EQ(outline(polyline({{0, 0}, {0, 0}, {10, 0}, {10, 0}})), outline(line));
    engine.setLineCap(ravenLineCapProjecting);
    EXPECT_EQ(outline(line), (Shapes{{{0, 1}, {-1, 1}, {-1, -1}, {0, -1}, {10, -1}, {11, -1}, {11, 1}, {10, 1}}}));
}

TEST_F(Stroking, MitersABendWithinTheLimitAndBevelsItBeyond)
{
    EXPECT_EQ(outline(bend).at(1), (Points{{10, 0}, {10, -1}, {11, -1}, {11, 0}}));
    EXPECT_EQ(outline(polyline({{0, 0}, {10, 0}, {10, -10}})).at(1), (Points{{10, 0}, {11, 0}, {11, 1}, {10, 1}}));
    // Four segments and four joins make eight shapes, the last being the join at (0, 0) where the
    // path closes.
    EXPECT_EQ(outline(rectangle(0, 0, 10, 10)).at(7), (Points{{0, 0}, {-1, 0}, {-1, -1}, {0, -1}}));
    EXPECT_EQ(outline(polyline({{0, 0}, {10, 0}, {0, 0}})).at(1).size(), 3U);

    const Points bevel{{10, 0}, {10, -1}, {11, 0}};
    engine.setLineJoin(ravenLineJoinBevel);
    EXPECT_EQ(outline(bend).at(1), bevel);
    engine.setLineJoin(ravenLineJoinMiter);
    // A right angle's miter is 1.41 times as long as the line is wide, so a limit of 1 turns it
    // into a bevel.
    engine.setMiterLimit(1);
    EXPECT_EQ(outline(bend).at(1), bevel);
}

TEST_F(Stroking, DrawsALonePointOnlyWithRoundCaps)
{
    const RavenPath point = polyline({{5, 5}, {5, 5}});
    EXPECT_EQ(outline(point), Shapes{});
    engine.setLineCap(ravenLineCapRound);
    const RavenPath circle = flattenPath(engine.makeStrokePath(point, 2), kIdentity, 0.05);
    EXPECT_GT(circle.length(), 16);
    for (const Point p : circle.pts())
        EXPECT_NEAR(std::hypot(p.x - 5, p.y - 5), 1, 0.001);
}

TEST_F(Stroking, ARoundPenCoversWhatLiesWithinHalfItsWidth)
{
    engine.setLineCap(ravenLineCapRound);
    engine.setLineJoin(ravenLineJoinRound);
    std::minstd_rand random;
    for (int round = 0; round < 30; ++round)
    {
        Points corners(5);
        for (Point& corner : corners)
            corner = {random() % 4000 / 100.0, random() % 4000 / 100.0};
        engine.clear({0});
        // The pieces of a stroke overlap, so this needs the non-zero rule; under the even-odd rule
        // overlaps would become holes.
        engine.fill(engine.makeStrokePath(polyline(corners), 10), false);
        for (int pixel = 0; pixel < 40 * 40; ++pixel)
        {
            double distance = kInfinity;
            for (size_t i = 1; i < corners.size(); ++i)
                distance = std::min(
                    distance, distanceToSegment({pixel % 40 + 0.5, pixel / 40 + 0.5}, corners[i - 1], corners[i]));
            // Half a pixel's diagonal is 0.707, so a pixel whose centre is 0.75 or more from the
            // pen's rim lies wholly on one side of it.
            if (std::abs(distance - 5) < 0.75)
                continue;
            ASSERT_EQ(canvas.bitmap.getDataPtr()[pixel], distance < 5 ? 255 : 0) << "round " << round;
        }
    }
}

TEST_F(Stroking, HintsCapsSidesAndJoins)
{
    const auto hints = [&](const RavenPath& path) { return engine.makeStrokePath(path, 2).hints(); };
    EXPECT_EQ(hints(line), Hints{});
    engine.setStrokeAdjust(true);
    // The first two numbers name facing edges by their starting points, the last two a run of
    // points. Indices count each shape's repeated closing point: the line's outline has points 0
    // to 4, edges 0 and 2 being its ends and 1 and 3 its sides. In the bend the join takes 5 to 9
    // and the second segment 10 to 14.
    EXPECT_EQ(hints(line), (Hints{{0, 2, 0, 1}, {0, 2, 2, 3}, {1, 3, 0, 4}}));
    EXPECT_EQ(hints(bend), (Hints{{0, 2, 0, 1}, {1, 3, 0, 11}, {1, 3, 14, 14}, {11, 13, 0, 14}, {10, 12, 12, 13}}));
    const Hints triangle{{1, 3, 0, 11},    {1, 3, 14, 14},   {11, 13, 2, 3},   {11, 13, 5, 21},
                         {11, 13, 24, 24}, {21, 23, 12, 13}, {21, 23, 15, 29}, {21, 23, 0, 1},
                         {21, 23, 4, 4},   {1, 3, 22, 23},   {1, 3, 25, 29}};
    EXPECT_EQ(hints(polygon({{0, 0}, {10, 0}, {10, 10}})), triangle);

    engine.setLineCap(ravenLineCapProjecting);
    EXPECT_EQ(hints(line), (Hints{{1, 5, 1, 2}, {1, 5, 5, 6}, {3, 7, 0, 8}}));
    EXPECT_EQ(hints(bend), (Hints{{1, 4, 1, 2}, {3, 5, 0, 13}, {3, 5, 18, 18}, {13, 17, 0, 18}, {12, 15, 15, 16}}));
}

TEST(StrokeAdjustment, GivesAFrameCrispSidesOfOneWidth)
{
    Canvas canvas(7, 5, true);
    canvas.engine.setStrokeAdjust(true);
    // The left side spans 0.8 to 1.8 and is moved to 1 and 2. Unmoved, it would cover columns 0
    // and 1 in part and show as '+'.
    canvas.engine.fill(canvas.engine.makeStrokePath(rectangle(1.3, 1.7, 5.6, 3.4), 1), false);
    EXPECT_THAT(pictureOf(canvas.bitmap), ElementsAre(".......", ".#####.", ".#...#.", ".#####.", "......."));
}

TEST_F(Stroking, DashesFromThePhaseOnAndRoundCorners)
{
    const Shapes shifted{{{0, 0}, {2, 0}}, {{3, 0}, {6, 0}}, {{7, 0}, {10, 0}}};
    EXPECT_EQ(dashes({3, 1}, 0, line), (Shapes{{{0, 0}, {3, 0}}, {{4, 0}, {7, 0}}, {{8, 0}, {10, 0}}}));
    // Phase 5 is 1 into the period of 4, which leaves 2 of the first dash; -3 lands on the same
    // place.
    EXPECT_EQ(dashes({3, 1}, 5, line), shifted);
    EXPECT_EQ(dashes({3, 1}, -3, line), shifted);
    EXPECT_EQ(dashes({2, 8}, 4, line), (Shapes{{{6, 0}, {8, 0}}}));
    EXPECT_EQ(dashes({0, 5}, 0, line), (Shapes{{{0, 0}, {0, 0}}, {{5, 0}, {5, 0}}}));

    // Each subpath starts the pattern afresh. Carried on, the line would begin at 20, inside the
    // gap from 15 to 30, and show nothing.
    RavenPath twice = bend;
    twice.append(line);
    EXPECT_EQ(dashes({15}, 0, twice), (Shapes{{{0, 0}, {10, 0}, {10, 5}}, {{0, 0}, {10, 0}}}));
    EXPECT_EQ(outline(twice).size(), 4U);
}

TEST_F(Stroking, DashingEndsWhateverTheNumbers)
{
    // Lengths without a usable period give no dashes. Adding 1e-300 to a position such as 1 does
    // not change it, so stepping by it would not end.
    for (const auto& lengths : {std::vector<double>{}, {0, 0}, {-1, -2}, {kNotANumber}, {1e-300, 1e-300}})
        EXPECT_EQ(dashes(lengths, 1, line), Shapes{});
    EXPECT_EQ(dashes({5, -5}, 0, line), (Shapes{{{0, 0}, {5, 0}}, {{5, 0}, {10, 0}}}));
    EXPECT_EQ(dashes({kInfinity, 1}, -1, line), shapesOf(line));
    for (const double wild : {1e300, kInfinity, kNotANumber})
    {
        EXPECT_EQ(dashes({3, 1}, wild, line).size(), 3U) << wild;
        EXPECT_EQ(dashes({3, 1}, 0, polyline({{0, 0}, {wild, 0}})), Shapes{}) << wild;
    }
}

TEST(Flattening, JudgesInDeviceSpaceAndKeepsThePathsCoordinates)
{
    RavenPath path;
    path.moveTo(0, 0);
    path.curveTo(1, 0, 2, 0, 3, 0);
    path.lineTo(3, 3);
    path.close();
    EXPECT_THAT(flattenPath(path, kIdentity, 1).flags(), ElementsAre(5, 0, 0, 6));
    // The scale of 4 makes the curve split, yet the new point is given as 1.5 in the path's
    // coordinates and not as 6 in the device's.
    EXPECT_EQ(shapesOf(flattenPath(path, {4, 0, 0, 4, 0, 0}, 1)), (Shapes{{{0, 0}, {1.5, 0}, {3, 0}, {3, 3}}}));
}

} // namespace
} // namespace raster
