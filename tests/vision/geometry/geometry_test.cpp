/*
 * Checks the plane geometry beneath the contour search, from single points through bounding boxes
 * to overlapping rectangles. Most expected values are small whole numbers that can be worked out
 * by hand. Where rounding can creep in, corners are compared through IsNear or IsAt, with a
 * tolerance of 1e-6; the other comparisons are exact. The y axis points down, as in a photo.
 */
#include "vision/contours/sticker_shapes.h"
#include "vision/geometry/minimal_bounding_box.h"
#include "vision/geometry/polygon_intersection.h"
#include "vision/geometry/shapes.h"

#include <gmock/gmock.h>

#include <numbers>

namespace vision {
namespace {

using testing::ElementsAre;
using testing::IsEmpty;

TEST(PlaneGeometry, ComparesExactlyByXAndThenByY)
{
    EXPECT_GT((Vector2d{1, 5}), (Vector2d{1, 3}));
    EXPECT_LT((Vector2d{1, 5}), (Vector2d{2, 0}));
    EXPECT_NE((Vector2d{1, 5}), (Vector2d{1, 5.000000001}));
    // Despite its name this allows no tolerance: 0.1 + 0.2 differs from 0.3 in its last bits.
    EXPECT_FALSE(Vector2d::IsDoubleEqual(0.1 + 0.2, 0.3));
}

TEST(PlaneGeometry, MovesARectangleInItsOwnFrame)
{
    struct Case
    {
        double orientation;
        int whereX, whereY;
        Vector2d moved;
    };
    // The numbers after the angle give a direction, not a distance: 2, 2 still moves by 10, and
    // along x alone. With a quarter turn the rectangle's own y axis points to -x, hence (-10, 0).
    for (const Case& c : {Case{0, 1, 0, {10, 0}},
                          {0, -1, 0, {-10, 0}},
                          {0, 0, 1, {0, 10}},
                          {0, 0, -1, {0, -10}},
                          {0, 2, 2, {10, 0}},
                          {std::numbers::pi / 2, 0, 1, {-10, 0}}})
    {
        Quadrilateral rect = Upright(0, 0, 2, 2);
        Vector2d::MoveRect(rect, 10, c.orientation, c.whereX, c.whereY);
        EXPECT_THAT(rect, IsAt(Upright(c.moved.X, c.moved.Y, 2, 2))) << c.whereX << ", " << c.whereY;
    }
}

TEST(PlaneGeometry, ShapesKnowTheirMeasures)
{
    Quadrilateral rect = Upright(0, 0, 2, 2);
    // Scales in place about the centre (1, 1), so the sides shrink from 2 to 1 and the first
    // corner moves to (0.5, 0.5).
    Vector2d::Scale(rect, 0.5);
    EXPECT_EQ(rect, Upright(0.5, 0.5, 1, 1));

    const Rectangle2d rectangle({1, 2}, {4, 6});
    EXPECT_EQ(rectangle.get_Points(), (Quadrilateral{{{1, 2}, {4, 2}, {4, 6}, {1, 6}}}));
    EXPECT_EQ(rectangle.Area(), 12);
    EXPECT_EQ(Segment2d({1, 1}, {4, 5}).Length(), 5);
}

TEST(MinimalBoundingBox, TheHullHasNoInnerCollinearOrRepeatedPoints)
{
    // (2, 0) lies on the bottom edge, (1, 2) inside, and (4, 4) comes twice. The hull starts at
    // the smallest point by x and then y, and runs clockwise on the screen.
    EXPECT_THAT(MinimalBoundingBox::MonotoneChainConvexHull({{4, 4}, {2, 0}, {0, 4}, {1, 2}, {4, 0}, {0, 0}, {4, 4}}),
                ElementsAre(Vector2d{0, 0}, Vector2d{4, 0}, Vector2d{4, 4}, Vector2d{0, 4}));
    EXPECT_THAT(MinimalBoundingBox::Calculate({{3, 4}}).Points, ElementsAre(Vector2d{3, 4}));
    EXPECT_THAT(MinimalBoundingBox::Calculate({}).Points, IsEmpty());
}

TEST(MinimalBoundingBox, LiesAlongTheBestEdgeOfTheHull)
{
    // A slanted rectangle of 10 by 5 with the corner (-3, 4) cut off, so that the hull starts with a bad edge.
    const Polygon2d box = MinimalBoundingBox::Calculate({{0, 0}, {8, 6}, {5, 10}, {-2.2, 4.6}, {-2.4, 3.2}, {3, 5}});
    // Two of the points lie on the rectangle's edges, each at a distance of 1 from the missing
    // corner, so (-3, 4) has to be worked out. Which corner comes first does not matter here.
    EXPECT_THAT(box.Points, testing::UnorderedPointwise(IsNear(), Quadrilateral{{{0, 0}, {8, 6}, {5, 10}, {-3, 4}}}));
}

TEST(PolygonIntersection, ListsEachCornerOnceAndCounterClockwiseOnTheScreen)
{
    const auto meet = [](const Quadrilateral& other) {
        return PolygonIntersection::GetIntersectionOfPolygons(Upright(0, 0, 10, 10), other).Corners;
    };
    EXPECT_THAT(meet(Upright(5, 5, 10, 10)), IsAt({{{5, 10}, {10, 10}, {10, 5}, {5, 5}}}));
    EXPECT_THAT(meet(Upright(2, 2, 3, 3)), IsAt({{{2, 5}, {5, 5}, {5, 2}, {2, 2}}}));
    // Touching at a corner gives that one point, once, although several edges meet there.
    EXPECT_THAT(meet(Upright(10, 10, 5, 5)), ElementsAre(Vector2d{10, 10}));
    EXPECT_THAT(meet(Upright(30, 0, 10, 10)), IsEmpty());
    // These segments lie on one line and share a whole stretch, so there is no single crossing
    // point.
    EXPECT_FALSE(PolygonIntersection::GetIntersectionPoint({0, 0}, {4, 4}, {2, 2}, {6, 6}));
}

TEST(PolygonIntersection, RectanglesOverlapIfTheyShareAPoint)
{
    const Quadrilateral square = Upright(0, 0, 10, 10);
    // A gap of 1e-10 still counts as touching, 1e-7 does not. The flat strip crosses the square
    // with no corner of either inside the other, and the large square encloses it without any
    // edges crossing. The diamond's bounding box overlaps the square, but its nearest edge lies on
    // x + y = 22, beyond the corner (10, 10).
    for (const auto& [other, overlaps] : {std::pair{Upright(10, 10, 5, 5), true},
                                          {Upright(10 + 1e-10, 2, 5, 5), true},
                                          {Upright(10 + 1e-7, 2, 5, 5), false},
                                          {Upright(-5, 4, 20, 2), true},
                                          {Upright(-5, -5, 20, 20), true},
                                          {Quadrilateral{{{8, 14}, {14, 8}, {20, 14}, {14, 20}}}, false}})
    {
        EXPECT_EQ(RectsOverlap(square, other), overlaps) << testing::PrintToString(other);
        // The answer must not depend on which rectangle comes first.
        EXPECT_EQ(RectsOverlap(other, square), overlaps) << testing::PrintToString(other);
    }
}

} // namespace
} // namespace vision
