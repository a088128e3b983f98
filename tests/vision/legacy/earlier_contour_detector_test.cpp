/*
 * Holds the earlier detector against the live one and checks its own ways of taking input and
 * joining traces. One object offers both searches, DetectContours and DetectContoursNew, so they
 * can be compared on the same photo.
 */
#include "vision/contours/drawn_edges.h"
#include "vision/contours/sticker_shapes.h"
#include "vision/face_photos.h"
#include "vision/legacy/earlier_contour_detector.h"

namespace vision {
namespace {

TEST(EarlierContourDetector, FindsTheStickersThatTheLiveOneFinds)
{
    const FacePhotos photos = Photograph("WROYGBRBW", {.tiltDegrees = 2, .blurSigma = 1, .noiseSigma = 3});
    for (const bool even : {true, false})
    {
        EarlierContourDetector detector(even ? photos.even : photos.odd, 5, even);
        const Detection earlier = detector.DetectContours();
        const Detection live = detector.DetectContoursNew();
        // Stops the test here on an error, before the outlines are read.
        ASSERT_EQ(earlier.error, ERROR_SUCCESS);
        for (size_t i = 0; i < kStickersInPhoto; ++i)
            EXPECT_LT(CenterOf(earlier.outlines.value()[i]).Distance(CenterOf(live.outlines.value()[i])), 2) << i;
    }
}

TEST(EarlierContourDetector, TakesAnEdgeMapAndSkipsWhatIsTooSmall)
{
    constexpr int kSize = 100;
    std::vector<uint8_t> pixels(kSize * kSize, 250);
    // Draws the four sides of a square from 40 to 60. In this map 251 counts as an edge and 250
    // does not.
    for (int i = 40; i <= 60; ++i)
        pixels[40 * kSize + i] = pixels[60 * kSize + i] = pixels[i * kSize + 40] = pixels[i * kSize + 60] = 251;

    EarlierContourDetector detector(pixels, kSize, kSize, 5, true);
    // The square covers 20 x 20 of 100 x 100 pixels, a share of 0.04, which lies between the two
    // limits tried here.
    detector.LoadParameters({{"AreaPercentage", 0.039}});
    EXPECT_THAT(detector.DetectContours().outlines.value()[0],
                testing::UnorderedPointwise(IsNear(), Upright(40, 40, 20, 20)));
    detector.LoadParameters({{"AreaPercentage", 0.041}});
    EXPECT_EQ(detector.DetectContours().error, ERROR_CENTERSQUARE_NOTFOUND);

    EXPECT_THROW(EarlierContourDetector(pixels, kSize, kSize + 1, 5, true), std::invalid_argument);
}

TEST(EarlierContourDetector, JoinsTwoEndsOfATraceByWayOfItsStart)
{
    using Points = std::vector<ContItem>;
    const CannyContour trace = DrawnEdges({".#..", "####"}).NextContour().value();
    const ContItem& left = trace.m_terminals.at(0);
    const ContItem& right = trace.m_terminals.at(1);
    // The start is (1, 0), above the fork at (1, 1). Without a second end the path stops at the
    // start.
    EXPECT_EQ(EarlierContourDetector::GenerateContourFromTerminals(trace, left, std::nullopt),
              (Points{{0, 1}, {1, 1}, {1, 0}}));
    // With a second end the path goes on from the start to (2, 1), and the fork is not listed
    // again. RebuildContour would leave the start's branch out.
    EXPECT_EQ(EarlierContourDetector::GenerateContourFromTerminals(trace, left, right),
              (Points{{0, 1}, {1, 1}, {1, 0}, {2, 1}, {3, 1}}));
}

} // namespace
} // namespace vision
