/*
 * Checks the hull builder, the contour's test for dents and both image rotators on shapes small
 * enough to work out by hand. Rows count downwards, so a growing angle turns clockwise on the
 * picture.
 */
#include "vision/legacy/convex_hull_builder.h"
#include "vision/legacy/image_rotator.h"
#include "vision/legacy/pictures.h"

#include <gmock/gmock.h>

namespace vision {
namespace {

using Points = std::vector<ContItem>;

TEST(ConvexHull, PseudoAngleGrowsClockwise)
{
    // A point that coincides with the origin has no direction and gets 3600, behind every real
    // angle.
    for (const auto& [x, y, angle] :
         {std::tuple{10, 0, 0}, {10, 10, 45}, {0, 10, 90}, {-10, 0, 180}, {0, -10, 270}, {10, -10, 315}, {0, 0, 3600}})
        EXPECT_EQ(ConvexHullBuilder::AngleValue(0, 0, x, y), angle);
}

TEST(ConvexHull, WrapsClockwiseFromTheTop)
{
    const Points square{{5, 5}, {10, 10}, {10, 0}, {0, 10}, {0, 0}};
    EXPECT_EQ(ConvexHullBuilder::HullCull(square), Points(square.begin() + 1, square.end()));
    EXPECT_EQ(ConvexHullBuilder::MakeConvexHull(square), (Points{{0, 0}, {10, 0}, {10, 10}, {0, 10}}));

    // The top point comes twice, and (4, 4) and (6, 7) lie inside. The hull names each corner
    // once.
    const Points diamond{{0, 5}, {4, 4}, {5, 10}, {5, 0}, {10, 5}, {5, 0}, {6, 7}};
    EXPECT_EQ(ConvexHullBuilder::MakeConvexHull(diamond), (Points{{5, 0}, {10, 5}, {5, 10}, {0, 5}}));

    EXPECT_THROW(ConvexHullBuilder::MakeConvexHull(Points{}), std::out_of_range);
    EXPECT_THROW(ConvexHullBuilder::MakeConvexHull(Points{{1, 1}}), std::out_of_range);
}

TEST(ConvexHull, TellsADentedContourFromAConvexOne)
{
    EXPECT_TRUE(CannyContour(Points{{0, 0}, {10, 0}, {10, 10}, {0, 10}}).IsConvex(0.95));
    // The dent down to (5, 8) takes 40 of the square's area of 100.
    EXPECT_FALSE(CannyContour(Points{{0, 0}, {5, 8}, {10, 0}, {10, 10}, {0, 10}}).IsConvex(0.95));
}

TEST(ImageRotator, TurnsCounterclockwiseAndLeavesTheUncoveredBlack)
{
    for (const auto rotate : {ImageRotator::RotateImage, ImageRotator::RotateImage2})
    {
        // The patch lies 8 pixels right of the centre (20, 10), so a quarter turn takes it 8
        // above, to (20, 2). The point (2, 10) would come from 18 rows off the centre, outside the
        // picture.
        auto picture = Draw(41, 21, [](int x, int y) { return x / 3 == 9 && y / 3 == 3 ? RGB{200, 1, 2} : Gray(50); });
        rotate(picture.m_rgbpixels, 41, 21, 90);
        EXPECT_EQ(picture.ColorAt(20, 2), (RGB{200, 1, 2}));
        EXPECT_EQ(picture.ColorAt(20, 18), Gray(50));
        EXPECT_EQ(picture.ColorAt(2, 10), RGB{});
    }
}

TEST(ImageRotator, LeavesNoHolesWhenSendingPixelsForward)
{
    auto picture = Plain(60, 60, Gray(50));
    ImageRotator::RotateImage2(picture.m_rgbpixels, 60, 60, 20);
    // Only the middle is looked at, because the turn uncovers the corners.
    EXPECT_THAT(picture.Crop({15, 15, 30, 30}).m_rgbpixels, testing::Each(50));
}

} // namespace
} // namespace vision
