/*
 * Runs the whole contour detector on simulated photos and compares its outlines with the places
 * where the camera model puts the stickers. Both photos of a face are tried, under tilt, shift,
 * blur and noise. The log is checked too, since it tells whether the center had to be added.
 */
#include "vision/canny_contour_detector.h"
#include "vision/contours/sticker_shapes.h"
#include "vision/face_photos.h"

#include <gmock/gmock.h>

#include <cmath>
#include <numbers>

namespace vision {
namespace {

constexpr int kMargin = 5;

/// Checks that each outline lies on its sticker, by where the simulated camera has put that.
void ExpectOnStickers(const Detection& detection, bool even, const sim::Conditions& conditions)
{
    ASSERT_EQ(detection.error, ERROR_SUCCESS);
    const std::vector<int> squares = SquaresOf(even);
    const double tilt = conditions.tiltDegrees * std::numbers::pi / 180;
    const Vector2d across = Vector2d{std::cos(tilt), std::sin(tilt)} * conditions.pitch;
    // A quarter turn of the step between columns gives the step between rows. At pitch 124 and -4
    // degrees they are about (123.7, -8.7) and (8.7, 123.7).
    const Vector2d down{-across.Y, across.X};
    const Vector2d middle{319.5 + conditions.shiftX, 239.5 + conditions.shiftY};
    for (size_t i = 0; i < squares.size(); ++i)
    {
        const Vector2d center = middle + across * (squares[i] % 3 - 1) + down * (squares[i] / 3 - 1);
        // A sticker takes 15.6/19.6 of the pitch, and half of that leads from its center to its
        // corner. Checking corner 0 also fixes where the outline starts, which its center could
        // not show.
        const Vector2d topLeft = center - (across + down) * (15.6 / 19.6 / 2);
        const Quadrilateral& outline = detection.outlines.value()[i];
        EXPECT_LT(CenterOf(outline).Distance(center), 3) << "square " << squares[i];
        EXPECT_LT(outline[0].Distance(topLeft), 4) << "square " << squares[i];
    }
}

TEST(Detection, OutlinesTheSevenStickersOfEitherPhoto)
{
    const sim::Conditions conditions{.pitch = 124, .tiltDegrees = -4, .shiftX = 30, .blurSigma = 1, .noiseSigma = 5};
    const FacePhotos photos = Photograph("WROYGBRBW", conditions);
    for (const bool even : {true, false})
    {
        CannyContourDetector detector(even ? photos.even : photos.odd, kMargin, even);
        ExpectOnStickers(detector.DetectContoursNew(), even, conditions);
        EXPECT_EQ(detector.LogText(), "");
    }
}

TEST(Detection, PlacesAStickerThatHasNoOutline)
{
    const sim::Conditions conditions{.tiltDegrees = 3, .shiftY = -10, .blurSigma = 0.8, .noiseSigma = 3};
    // A dot is a sticker without an outline. The third face lacks squares 1, 4 and 6, the last one
    // only the center.
    for (const auto* face : {".ROYGBRBW", "WROYGBRB.", "W.OY.B.BW", "WROY.BRBW"})
    {
        SCOPED_TRACE(face);
        const FacePhotos photos = Photograph(face, conditions);
        for (const bool even : {true, false})
        {
            // Each photo gets its own detector, so each log starts empty.
            CannyContourDetector detector(even ? photos.even : photos.odd, kMargin, even);
            ExpectOnStickers(detector.DetectContoursNew(), even, conditions);
            const std::string prefix = even ? "Image 0: " : "Image 1: ";
            EXPECT_EQ(detector.LogText(),
                      face[kCenterSquare] == '.' ? prefix + "New contour added for center square.\r\n" : "");
        }
    }
}

} // namespace
} // namespace vision
