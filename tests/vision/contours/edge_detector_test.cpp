/*
 * Checks CannyEdgeDetector on two-colored pictures whose edges can be listed by hand, and then
 * against PlainEdges on simulated photos. Settings go in through setters, setPixels supplies the
 * picture, process does the work and bytedata holds the result. A detector can be used again, so
 * its settings last until they are set anew.
 */
#include "vision/contours/canny_edge_detector.h"
#include "vision/contours/plain_edges.h"
#include "vision/face_photos.h"

#include <gmock/gmock.h>

#include <set>

namespace vision {
namespace {

using Pixels = std::set<std::pair<int, int>>;

constexpr int kWidth = 40;
constexpr int kHeight = 30;

/// The edges of a picture whose left and right halves have these colours, each 0xRRGGBB.
Pixels EdgesOfHalves(uint32_t left, uint32_t right, int channel = 0, bool normalized = false)
{
    std::vector<uint8_t> rgb;
    for (int i = 0; i < kWidth * kHeight; ++i)
        for (const int shift : {16, 8, 0})
            rgb.push_back(static_cast<uint8_t>((i % kWidth < kWidth / 2 ? left : right) >> shift));

    CannyEdgeDetector detector;
    detector.m_channel = channel;
    detector.setHighThreshold(1.5f);
    detector.setContrastNormalized(normalized);
    detector.setPixels(kWidth, kHeight, rgb);
    detector.process();

    Pixels edges;
    // Pixels are stored row by row, so index 45 is x = 5, y = 1 at a width of 40.
    for (int i = 0; i < kWidth * kHeight; ++i)
        if (detector.bytedata.at(i) != 0)
            edges.emplace(i % kWidth, i / kWidth);
    return edges;
}

TEST(EdgeDetector, FindsAStepOnePixelWide)
{
    // The step lies between columns 19 and 20, and just one pixel of the pair is kept in each row.
    // The two extra points are border corners, which appear only on the bright right side.
    Pixels expected{{34, 5}, {34, 24}};
    for (int y = 5; y <= 24; ++y)
        expected.emplace(y >= 8 && y <= 21 ? 19 : 20, y);
    EXPECT_EQ(EdgesOfHalves(0, 0xFFFFFF), expected);
    // Channel -1 inverts the picture, so white beside black gives the edges of black beside white.
    EXPECT_EQ(EdgesOfHalves(0xFFFFFF, 0, -1), expected);
}

TEST(EdgeDetector, APlainPictureHasOnlyTheCornersOfItsBorderIfItsChannelIsBright)
{
    // Five pixels in from each side. The blur leaves the margin at zero, so even a plain picture
    // has a step there, and its height grows with the brightness.
    const Pixels corners{{5, 5}, {34, 5}, {5, 24}, {34, 24}};
    EXPECT_EQ(EdgesOfHalves(0x080808, 0x080808), Pixels{});
    // Level 8 stays below the threshold of 1.5 and level 9 reaches it.
    EXPECT_EQ(EdgesOfHalves(0x090909, 0x090909), corners);
    EXPECT_EQ(EdgesOfHalves(0x00FF00, 0x00FF00, 1), Pixels{});
    // Channels 1 to 3 select red, green and blue, so pure green is bright in channel 2 only.
    EXPECT_EQ(EdgesOfHalves(0x00FF00, 0x00FF00, 2), corners);
    EXPECT_EQ(EdgesOfHalves(0x00FF00, 0x00FF00, 3), Pixels{});
}

TEST(EdgeDetector, NormalisingMapsLevelsThroughTheInverseOfTheirDistribution)
{
    // Half the pixels are at 100, so all levels up to 127 become 100; those above become 140.
    EXPECT_EQ(EdgesOfHalves(0x646464, 0x8C8C8C, 0, true), EdgesOfHalves(0x646464, 0x8C8C8C));
    // Here 40 stays 40, but 100 is not above 127 and becomes 40 as well, so the step vanishes. The
    // next line shows that it is there without normalising.
    EXPECT_EQ(EdgesOfHalves(0x282828, 0x646464, 0, true), EdgesOfHalves(0x282828, 0x282828));
    EXPECT_NE(EdgesOfHalves(0x282828, 0x646464), EdgesOfHalves(0x282828, 0x282828));
}

TEST(EdgeDetector, GivesBitForBitWhatThePlainAlgorithmGives)
{
    const sim::CameraSetup small{.width = 320, .height = 240};
    const std::vector photos{
        RgbPhoto::FromBgra(sim::PaintFace("WROYGBRBW", sim::kEvenPhoto, {}, small)),
        RgbPhoto::FromBgra(sim::PaintFace("WROYGBRBW", sim::kOddPhoto, sim::Conditions::FromSeed(1))),
        RgbPhoto::FromBgra(sim::PaintFace("WROYGBRBW", {}, {.tiltDegrees = 45, .noiseSigma = 40}, small)),
    };
    // Five channel choices, a narrow blur with other thresholds, and a low threshold above the
    // high one with a wider kernel.
    const std::vector<EdgeSettings> allSettings{
        {0}, {1}, {2}, {3}, {4}, {.low = 0.25f, .high = 1, .sigma = 0.6f}, {.low = 3, .high = 2, .kernelWidth = 8}};

    // One detector for all, so that whatever it keeps from the picture before would show.
    CannyEdgeDetector detector;
    // Both loops must bind by reference, because the failure message finds the index from the
    // element's address.
    for (const RgbPhoto& photo : photos)
        for (const EdgeSettings& settings : allSettings)
        {
            detector.m_channel = settings.channel;
            detector.setLowThreshold(settings.low);
            detector.setHighThreshold(settings.high);
            detector.setGaussianKernelRadius(settings.sigma);
            detector.setGaussianKernelWidth(settings.kernelWidth);
            detector.setPixels(photo.m_width, photo.m_height, photo.m_rgbpixels);
            detector.process();
            EXPECT_TRUE(detector.bytedata == PlainEdges(photo, settings))
                << "photo " << &photo - photos.data() << ", settings " << &settings - allSettings.data();
        }
}

TEST(EdgeDetector, RefusesSettingsOutOfRangeAndKeepsTheOldOnes)
{
    CannyEdgeDetector detector;
    EXPECT_THROW(detector.setLowThreshold(-0.1f), std::invalid_argument);
    EXPECT_THROW(detector.setHighThreshold(-0.1f), std::invalid_argument);
    EXPECT_THROW(detector.setGaussianKernelRadius(0.09f), std::invalid_argument);
    EXPECT_THROW(detector.setGaussianKernelWidth(1), std::invalid_argument);
    // A picture of 2 x 2 needs 12 bytes.
    EXPECT_THROW(detector.setPixels(2, 2, std::vector<uint8_t>(13)), std::invalid_argument);
    EXPECT_EQ(detector.getLowThreshold(), 0.5f);
    EXPECT_EQ(detector.getGaussianKernelWidth(), 5);
}

TEST(EdgeDetector, CopesWithTinyPicturesMissingPixelsAndThresholdsOfZero)
{
    CannyEdgeDetector detector;
    detector.setLowThreshold(0);
    detector.setHighThreshold(0);
    // A width of 10 leaves nothing between two margins of five, and a height of 3 even less. The
    // last picture has a size but no pixels, which is accepted, unlike a wrong number of them.
    // With thresholds of zero, any pixel that was examined could turn into an edge.
    for (const auto& [width, height, bytes] : {std::tuple{0, 0, 0}, {10, 40, 1200}, {40, 3, 360}, {20, 20, 0}})
    {
        detector.setPixels(width, height, std::vector<uint8_t>(bytes, 200));
        detector.process();
        EXPECT_EQ(detector.bytedata, std::vector<uint8_t>(width * height)) << width << " x " << height;
    }
}

} // namespace
} // namespace vision
