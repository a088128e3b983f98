/*
 * Checks the filters by exact pixel values. CFilter::ApplyFilter picks a filter by its number and
 * changes the picture in place. Brightness and contrast work on the colours, threshold and edge on
 * the one-byte picture, where the edge filter takes up what the threshold left.
 */
#include "vision/legacy/image_filters.h"
#include "vision/legacy/pictures.h"

#include <gmock/gmock.h>

namespace vision {
namespace {

using testing::ElementsAre;

TEST(ImageFilters, MapBrightnessAndContrast)
{
    using enum FilterId;
    // Results are clamped to 0 and 255. Contrast scales the distance from 128 by 259 * (c + 255) /
    // (255 * (259 - c)): for 100 that is 2.27, which takes 138 to 150. At 259 the divisor is zero,
    // and the levels go to the two ends.
    for (const auto& [filter, amount, expected] : {std::tuple{Brightness, 50, RGB{60, 188, 255}},
                                                   {Brightness, -300, RGB{}},
                                                   {Contrast, 0, RGB{10, 138, 220}},
                                                   {Contrast, -255, Gray(128)},
                                                   {Contrast, 100, RGB{0, 150, 255}},
                                                   {Contrast, 259, RGB{0, 255, 255}}})
    {
        auto picture = Plain(1, 1, {10, 138, 220});
        CFilter::ApplyFilter(picture, filter, amount);
        EXPECT_EQ(picture.ColorAt(0, 0), expected) << amount;
    }
}

TEST(ImageFilters, BlurWithWholeWeightsThatAreRenormalisedAtTheBorder)
{
    auto picture = Draw(3, 3, [](int x, int y) { return x == 1 && y == 1 ? RGB{200, 100, 0} : RGB{}; });
    picture.ApplyGauss(1, 3);
    // The weights are 2 in the middle and 1 around it. The middle gives 200 * 2 / 10 = 40. At the
    // top border 7 of the weight is left, so 200 / 7 = 28, and in the corner 5, so 200 / 5 = 40.
    EXPECT_EQ(picture.ColorAt(1, 1), (RGB{40, 20, 0}));
    EXPECT_EQ(picture.ColorAt(1, 0), (RGB{28, 14, 0}));
    EXPECT_EQ(picture.ColorAt(0, 0), (RGB{40, 20, 0}));

    picture.ApplyGauss(0, 3);
    EXPECT_THAT(picture.m_rgbpixels, testing::Each(0));
}

TEST(ImageFilters, KeepAPlainPictureUnderWeightsWhoseSumsPassThirtyTwoBits)
{
    auto picture = Plain(25, 25, Gray(250));
    // With sigma 1 the middle of a kernel 21 wide outweighs its corner e^100 times, so whole
    // weights counted up from the corner outgrow 32 bits.
    picture.ApplyGauss(1, 21);
    EXPECT_THAT(picture.m_rgbpixels, testing::Each(250));
}

TEST(ImageFilters, BoxBlurAveragesTowardsTheLowerRight)
{
    auto picture = Draw(3, 2, [](int x, int y) { return Gray(10 * x + 101 * y); });
    picture.ApplyBlur(2);
    // The window starts at the pixel itself: (0 + 10 + 101 + 111) / 4 = 55. At the right border
    // only two pixels are left, (20 + 121) / 2 = 70, and in the last corner one.
    EXPECT_EQ(picture.ColorAt(0, 0), Gray(55));
    EXPECT_EQ(picture.ColorAt(2, 0), Gray(70));
    EXPECT_EQ(picture.ColorAt(2, 1), Gray(121));
    EXPECT_THROW(picture.ApplyBlur(0), std::invalid_argument);
}

TEST(ImageFilters, ThresholdAndFindEdgesInTheOneBytePicture)
{
    auto picture = Plain(6, 3);
    picture.m_binarypixels = {9, 9, 9, 10, 10, 10, 9, 9, 9, 10, 10, 10, 9, 9, 9, 10, 10, 10};
    CFilter::ApplyFilter(picture, FilterId::Threshold, 10);
    CFilter::ApplyFilter(picture, FilterId::Edge);
    // A level equal to the threshold turns white. The edge then shows in both columns beside the
    // step, but not in the first and last row.
    EXPECT_THAT(picture.DisplayThresholdImage(), ElementsAre(0, 0, 0, 0, 0, 0, 0, 0, 255, 255, 0, 0, 0, 0, 0, 0, 0, 0));
}

TEST(ImageFilters, RefuseAnUnknownNumberAndTooLargeAKernel)
{
    auto picture = Plain(3, 3);
    EXPECT_THROW(CFilter::ApplyFilter(picture, FilterId{3}), std::invalid_argument);
    EXPECT_THROW(picture.ApplyGauss(1, 22), std::out_of_range);
}

TEST(ImageFilters, SayWhatIsWrongWithTheirParameters)
{
    auto picture = Plain(2, 3);
    const auto verdict = [](CFilter&& filter) { return filter.IsValidParam() ? "valid" : filter.get_Error(); };
    EXPECT_EQ(verdict(CBrightnessFilter(picture, -255)), "valid");
    EXPECT_EQ(verdict(CBrightnessFilter(picture, 256)), "Brightness parameter must be in the range [-255, 255].");
    EXPECT_EQ(verdict(CContrastFilter(picture, -256)), "Contrast parameter must be in the range [-255, 255].");
    EXPECT_EQ(verdict(CThresholdFilter(picture, -1)), "Threshold value must be in the range [0, 255].");
    EXPECT_EQ(verdict(CGaussianFilter(picture, 1, {})), "valid");
    // Size and sigma are both wrong here, and the size is reported first.
    EXPECT_EQ(verdict(CGaussianFilter(picture, 0, 4)), "Kernel size must be an odd number between 3 and 21");
    EXPECT_EQ(verdict(CGaussianFilter(picture, 0, 21)), "Sigma must be a positive number.");
    EXPECT_THAT(verdict(CEdgeFilter(picture)), testing::StartsWith("The image has to be at least 3 pixels wide"));
}

TEST(ImageFilters, ConvertHslBackToRgb)
{
    // Channels are cut to whole numbers, so half of 255 becomes 127. Without saturation the hue
    // has no effect.
    for (const auto& [hsl, rgb] : {std::pair{HSL{0, 1, 0.5}, RGB{255, 0, 0}},
                                   {{30, 1, 0.25}, {127, 63, 0}},
                                   {{210, 0.5, 0.75}, {159, 191, 223}},
                                   {{100, 0, 0.5}, Gray(127)}})
        EXPECT_EQ(CFilter::HSL2RGB(hsl), rgb) << hsl.Hue;
}

} // namespace
} // namespace vision
