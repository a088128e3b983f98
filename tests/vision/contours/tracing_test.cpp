/*
 * Follows a contour through its whole preparation, on edge maps drawn as text where # is an edge
 * pixel. BridgeGaps fills small gaps in the map, NextContour takes one connected trace out of it,
 * and RebuildContour turns that trace into a single line of points. The shaping functions then
 * simplify the line, close it and measure its rectangle, each writing its results into the contour
 * it is given. Points are x, y with y pointing down.
 */
#include "vision/contours/drawn_edges.h"
#include "vision/contours/shaping.h"
#include "vision/contours/sticker_shapes.h"

#include <cmath>
#include <numbers>

namespace vision {
namespace {

using Points = std::vector<ContItem>;

TEST(Bridging, ClosesGapsOfOnePixelAtLooseEnds)
{
    // The gap of one pixel at x = 2 is filled, the gap of two at 5 and 6 is left open.
    EXPECT_EQ(DrawnEdges({"##.##..##"}).BridgeGaps(), (Points{{2, 0}}));
    EXPECT_EQ(DrawnEdges({"#.", "#.", "..", ".#"}).BridgeGaps(), (Points{{0, 2}}));
    EXPECT_EQ(DrawnEdges({"#...", "#.##", "#..."}).BridgeGaps(), (Points{{1, 1}}));
    EXPECT_EQ(DrawnEdges({"###", "...", ".#."}).BridgeGaps(), (Points{{1, 1}}));
    // Two parallel lines also lie one pixel apart, but neither has a loose end that points at the
    // other.
    EXPECT_EQ(DrawnEdges({"###", "...", "###"}).BridgeGaps(), Points{});

    EdgeMap edges = DrawnEdges({"##.##"});
    edges.BridgeGaps();
    // Bridging changed the map itself, so both halves come out as one trace of 5 pixels and
    // nothing is left for a second call.
    EXPECT_EQ(edges.NextContour()->get_Count(), 5);
    EXPECT_FALSE(edges.NextContour());
}

TEST(Tracing, GoesDiagonallyOnlyWhereThereIsNoCornerPixel)
{
    const CannyContour trace = DrawnEdges({"##..", ".#..", "..##"}).NextContour().value();
    // From (0, 0) the trace goes by way of the corner pixel (1, 0) to (1, 1). Neither (2, 1) nor
    // (1, 2) is set, so the next step is diagonal. The start is not listed among the terminals,
    // and the length of 4 counts steps, not points.
    EXPECT_EQ(trace.m_points, (Points{{0, 0}, {1, 0}, {1, 1}, {2, 2}, {3, 2}}));
    EXPECT_EQ(trace.m_terminals, (Points{{3, 2}}));
    EXPECT_EQ(trace.m_graph.FindLongestPath().length, 4);
    EXPECT_EQ(RebuildContour(trace).m_points, trace.m_points);
}

TEST(Tracing, ARingIsRebuiltFromOneEndThroughItsStartToTheOther)
{
    const CannyContour trace = DrawnEdges({"###", "#.#", "###"}).NextContour().value();
    // The trace leaves the start on both sides and ends in two neighbouring pixels, (2, 1) and (2,
    // 2). The two halves are joined at the start, which is why (0, 0) appears twice.
    EXPECT_EQ(RebuildContour(trace).m_points,
              (Points{{2, 1}, {2, 0}, {1, 0}, {0, 0}, {0, 0}, {0, 1}, {0, 2}, {1, 2}, {2, 2}}));
}

TEST(Tracing, RebuildingLeavesOutSideBranchesEvenTheOneWithTheStart)
{
    const CannyContour trace = DrawnEdges({"..#...", "######"}).NextContour().value();
    // The trace starts at (2, 0), the first pixel from the top, but the longest path runs along
    // the lower row. The fork (2, 1) belongs to both halves and is therefore doubled.
    EXPECT_EQ(RebuildContour(trace).m_points, (Points{{0, 1}, {1, 1}, {2, 1}, {2, 1}, {3, 1}, {4, 1}, {5, 1}}));
}

TEST(Tracing, SinglePixelsAndTanglesGiveNoCandidate)
{
    const auto comb = [](int teeth) {
        std::string gaps;
        for (int i = 0; i < teeth; ++i)
            gaps += ".#";
        return DrawnEdges({std::string(gaps.size(), '#'), gaps}).NextContour().value();
    };
    // A comb of 25 teeth has 75 pixels but 50 graph points, which matches one start, 24 forks and
    // 25 ends. One more tooth adds two points and is over the limit.
    EXPECT_EQ(comb(25).m_graph.PointCount(), 50);
    EXPECT_TRUE(ShapeCandidate(comb(25), kEvenLayout));
    EXPECT_FALSE(ShapeCandidate(comb(26), kEvenLayout));
    EXPECT_FALSE(ShapeCandidate(DrawnEdges({"#"}).NextContour().value(), kEvenLayout));
}

TEST(Contour, KnowsItsLengthAndBoundingBox)
{
    const CannyContour contour(Points{{6, 6}, {9, 6}, {9, 10}});
    // 3 + 4 along the points; closing adds the diagonal of 5.
    EXPECT_EQ(contour.GetLength(false), 7);
    EXPECT_EQ(contour.GetLength(true), 12);
    EXPECT_THROW(CannyContour().GetLength(true), std::out_of_range);

    // Distances are taken to the last pixel: in a width of 16 that is 15, and 15 - 9 = 6 is more
    // than the border of 5. A width of 15 leaves 5, which counts as adjacent.
    EXPECT_FALSE(contour.IsAdjacentToBorder(16, 17, 5));
    EXPECT_TRUE(contour.IsAdjacentToBorder(15, 17, 5));
    EXPECT_TRUE(contour.IsAdjacentToBorder(16, 16, 5));
    EXPECT_TRUE(contour.IsAdjacentToBorder(99, 99, 6));

    EXPECT_TRUE(Box(0, 0, 91, 100).IsSquareBbox());
    EXPECT_FALSE(Box(0, 0, 100, 90).IsSquareBbox());

    const CannyContour box = Box(10, 20, 30, 50);
    EXPECT_THAT((std::array{box.get_MinX(), box.get_CenterX(), box.get_MaxX()}), testing::ElementsAre(10, 25, 40));
    EXPECT_THAT((std::array{box.get_MinY(), box.get_CenterY(), box.get_MaxY()}), testing::ElementsAre(20, 45, 70));
}

TEST(Shaping, StraightRunsCollapseToTheirEnds)
{
    // The doubled points that RebuildContour leaves behind form a run of their own: three equal
    // points shrink to two, and the line does not continue across them.
    for (const auto& [points, simplified] :
         {std::pair{Points{{0, 0}, {1, 0}, {2, 0}, {3, 0}, {3, 1}, {3, 2}}, Points{{0, 0}, {3, 0}, {3, 2}}},
          {{{0, 0}, {1, 0}, {1, 0}, {1, 0}, {2, 0}}, {{0, 0}, {1, 0}, {1, 0}, {2, 0}}},
          {{{0, 0}, {1, 1}, {2, 2}, {3, 1}}, {{0, 0}, {2, 2}, {3, 1}}}})
    {
        CannyContour contour(points);
        SimplifyContour(contour);
        EXPECT_EQ(contour.m_points, simplified);
    }
}

TEST(Shaping, AContourIsClosedAroundTheCornerThatCutItOff)
{
    struct Case
    {
        Points points;
        Points appended;
        // In the first two cases the ends lie on two different borders, so the corner where these
        // meet, (5, 5) or (634, 474), goes in before the first point is repeated. 634 is 640 - 1 -
        // 5. The third contour touches no border and is closed directly; the fourth is closed
        // already.
        double closeness;
    };
    // The closeness is the gap between the traced ends over the length with the corner.
    for (Case c : {Case{{{5, 20}, {20, 20}, {20, 5}}, {{5, 5}, {5, 20}}, std::hypot(15, 15) / 45},
                   {{{624, 474}, {624, 464}, {634, 464}}, {{634, 474}, {624, 474}}, std::hypot(10, 10) / 30},
                   {{{6, 6}, {9, 6}, {9, 10}}, {{6, 6}}, 5.0 / 7},
                   {{{6, 6}, {9, 6}, {6, 6}}, {}, 0}})
    {
        CannyContour contour(c.points);
        ComplimentContour(contour, kEvenLayout);
        c.points.insert(c.points.end(), c.appended.begin(), c.appended.end());
        EXPECT_EQ(contour.m_points, c.points);
        EXPECT_DOUBLE_EQ(contour.m_fCloseness, c.closeness);
    }
}

TEST(Shaping, TheRectangleGivesAreaSquarenessAndTheAngleNearestToLevel)
{
    struct Case
    {
        Points points;
        double area, squareness, orientation;
    };
    // The second rectangle has sides of 10 and 5 and takes the angle of its longer side. The third
    // is a square with sides at about 53 and -37 degrees, of which -37 is nearer to level. A mere
    // line gives zeros.
    for (const Case& c : {Case{{{10, 10}, {30, 10}, {30, 20}, {10, 20}}, 200, 0.5, 0},
                          {{{0, 0}, {8, 6}, {5, 10}, {-3, 4}}, 50, 0.5, std::atan2(3, 4)},
                          {{{0, 0}, {3, 4}, {-1, 7}, {-4, 3}}, 25, 1, -std::atan2(3, 4)},
                          {{{0, 0}, {9, 0}}, 0, 0, 0}})
    {
        CannyContour contour(c.points);
        ComputeMinimalRectangle(contour);
        EXPECT_NEAR(contour.m_fMinimalSquareArea, c.area, 1e-9);
        EXPECT_NEAR(contour.m_fSquareness, c.squareness, 1e-9);
        EXPECT_NEAR(contour.m_fOrientation, c.orientation, 1e-9);
    }
}

} // namespace
} // namespace vision
