/*
 * Checks what a detector accepts before it looks for anything: photo buffers, whose length must
 * match a known size, and named parameters. The order of the constructor's arguments tells the
 * pixel format: a buffer in first place has four bytes per pixel, one in last place three.
 * Parameters stay set until a later call replaces them, and a value that cannot be used leaves the
 * earlier one in place.
 */
#include "vision/canny_contour_detector.h"

#include <gmock/gmock.h>

#include <limits>

namespace vision {
namespace {

using testing::ElementsAre;
using testing::HasSubstr;
using testing::ThrowsMessage;

TEST(DetectorSetup, TheLengthOfAPhotoTellsItsSize)
{
    for (const auto& [width, height] : {std::pair{640, 480}, {640, 360}, {480, 270}, {320, 240}})
    {
        PhotoBuffer bgra(width * height * 4);
        // Marks the last pixel as blue 10, green 20, red 30 and an alpha of 255. It must come out
        // as 30, 20, 10 at the very end of the photo, which shows that the channels are swapped
        // and alpha is dropped right up to the last pixel.
        std::ranges::copy(std::array{10, 20, 30, 255}, bgra.end() - 4);
        const RgbPhoto photo = CannyContourDetector(bgra, 5, true).Photo();
        EXPECT_EQ(std::pair(photo.m_width, photo.m_height), std::pair(width, height));
        EXPECT_THAT(std::vector(photo.m_rgbpixels.end() - 3, photo.m_rgbpixels.end()), ElementsAre(30, 20, 10));
    }
    EXPECT_EQ(CannyContourDetector(5, true, PhotoBuffer(320 * 240 * 3)).Photo().m_width, 320);
    // 640 x 480 x 3 is 921600 bytes, exactly as many as 640 x 360 x 4, so length alone could not
    // tell these two apart.
    EXPECT_EQ(CannyContourDetector(5, true, PhotoBuffer(640 * 480 * 3)).Photo().m_height, 480);
}

TEST(DetectorSetup, AnyOtherLengthIsRefusedWithTheSizesThatWork)
{
    // An unsupported size, one byte too many, one whole pixel too few, and nothing at all.
    for (const size_t length : {800 * 600 * 4, 640 * 480 * 4 + 1, 640 * 480 * 4 - 4, 0})
    {
        const PhotoBuffer photo(length);
        EXPECT_THAT([&] { CannyContourDetector(photo, 5, true); },
                    ThrowsMessage<std::invalid_argument>(HasSubstr("640 x 480, 640 x 360, 480 x 270, 320 x 240")));
        EXPECT_THAT([&] { CannyContourDetector(5, true, photo); },
                    ThrowsMessage<std::invalid_argument>(HasSubstr("640 x 480, 320 x 240")));
    }
}

TEST(DetectorSetup, EachKeySetsItsParameter)
{
    CannyContourDetector detector(PhotoBuffer(320 * 240 * 4), 5, true);
    detector.LoadParameters({{"AreaPercentage", 0.1},
                             {"Squareness", 0.2},
                             {"AngleDeviation", 0.3},
                             {"SizeDeviation", 0.4},
                             {"Highlight", 0.5},
                             {"WhiteSaturation", 0.6},
                             {"RedOrangeBrightness", 0.7},
                             {"RedHue", -1.7},
                             {"OrangeHue", 24.9},
                             {"YellowHue", 3},
                             {"GreenHue", 4},
                             {"BlueHue", 5},
                             {"WhiteMinHue", 6},
                             {"WhiteMaxHue", 7},
                             {"RedOrangeMinHue", 8},
                             {"RedOrangeMaxHue", 9}});
    // None of these changes anything.
    constexpr double kInfinity = std::numeric_limits<double>::infinity();
    constexpr double kNotANumber = std::numeric_limits<double>::quiet_NaN();
    // Keys are case-sensitive, so "squareness" is unknown. Converting 1e20 or a NaN to an integer
    // hue would be undefined behaviour, so such values have to be turned away before the
    // conversion.
    detector.LoadParameters({{"squareness", 9},
                             {"RedHue", 1e20},
                             {"BlueHue", kNotANumber},
                             {"AreaPercentage", kInfinity},
                             {"SizeDeviation", -kInfinity},
                             {"Highlight", kNotANumber},
                             {"WhiteSaturation", kInfinity}});

    EXPECT_THAT(detector.OutlineSettings(), testing::FieldsAre(0.1, 0.2, 0.3, 0.4, 4));
    // FieldsAre goes by the order in which the fields are declared, so reordering them breaks
    // this. Hues are cut towards zero: -1.7 becomes -1 and 24.9 becomes 24.
    EXPECT_THAT(detector.ColorSettings(), testing::FieldsAre(0.5, ElementsAre(-1, 24, 3, 4, 5), 6, 7, 0.6, 8, 9, 0.7));
    for (const char* key : {"AreaPercentage", "BlueHue", "Highlight", "SizeDeviation", "WhiteSaturation"})
        EXPECT_THAT(detector.LogText(), HasSubstr(std::string(key) + " is not a finite number")) << key;
    // 1e20 is finite, merely too large for a hue, and is passed over without a word in the log.
    EXPECT_THAT(detector.LogText(), testing::Not(HasSubstr("RedHue")));
}

} // namespace
} // namespace vision
