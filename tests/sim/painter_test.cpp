#include "sim/world/painter.h"

#include <gmock/gmock.h>

#include <cmath>

namespace sim {
namespace {

constexpr std::string_view kFace = "WROYGBRWB";

std::array<int, 3> RgbAt(const std::vector<uint8_t>& pixels, int x, int y, int width = 640)
{
    const size_t at = 4 * static_cast<size_t>(y * width + x);
    return {pixels.at(at + 2), pixels.at(at + 1), pixels.at(at)};
}

char LetterOf(std::array<int, 3> rgb)
{
    const auto [red, green, blue] = rgb;
    if (std::ranges::max(rgb) < 100)
        return '.';
    if (std::ranges::min(rgb) > 150)
        return 'W';
    if (red < 100)
        return green > blue ? 'G' : 'B';
    return green > 160 ? 'Y' : green > 65 ? 'O' : 'R';
}

/// What lies where the nine stickers should be.
std::string Look(NearGrippers near, const Conditions& conditions, const CameraSetup& setup = {})
{
    const auto pixels = PaintFace(kFace, near, conditions, setup);
    EXPECT_EQ(pixels.size(), static_cast<size_t>(4 * setup.width * setup.height));
    const double scale = setup.height / 480.0;
    const double tilt = conditions.tiltDegrees * M_PI / 180;
    std::string letters;
    for (const int row : {-1, 0, 1})
    {
        for (const int column : {-1, 0, 1})
        {
            const double x = conditions.shiftX + conditions.pitch * (column * std::cos(tilt) - row * std::sin(tilt));
            const double y = conditions.shiftY + conditions.pitch * (column * std::sin(tilt) + row * std::cos(tilt));
            letters += LetterOf(RgbAt(pixels, static_cast<int>(setup.width / 2.0 + x * scale),
                                      static_cast<int>(setup.height / 2.0 + y * scale), setup.width));
        }
    }
    return letters;
}

TEST(Painter, EachNearGripperHidesTheMiddleStickerOfItsSide)
{
    EXPECT_EQ(Look({}, {}), kFace);
    EXPECT_EQ(Look({true, false, false, false}, {}), "WRO.GBRWB");
    EXPECT_EQ(Look({false, true, false, false}, {}), "W.OYGBRWB");
    for (uint64_t seed = 0; seed < 8; ++seed)
    {
        EXPECT_EQ(Look(kEvenPhoto, Conditions::FromSeed(seed)), "WRO.G.RWB") << seed;
        EXPECT_EQ(Look(kOddPhoto, Conditions::FromSeed(seed)), "W.OYGBR.B") << seed;
    }
}

TEST(Painter, OtherCamerasSeeTheSameFace)
{
    EXPECT_EQ(Look({}, Conditions::FromSeed(1), {.width = 320, .height = 240}), kFace);
    EXPECT_EQ(Look({}, Conditions::FromSeed(1), {.width = 1280, .height = 720}), kFace);
    EXPECT_EQ(Look({true, false, false, false}, {}, {.upsideDown = true}), "BWRBG.ORW");

    const auto [red, green, blue] = RgbAt(PaintFace("WWWWWWWWW", {}, {}, {.cast = kWarmCast}), 320, 240);
    EXPECT_TRUE(red > green && green > blue) << "white has turned warm";
}

TEST(Painter, SizeLightAndNoiseAreAsAsked)
{
    const auto flawless = PaintFace("....W....", {}, {.pitch = 147});
    int side = 0;
    for (int x = 0; x < 640; ++x)
        side += RgbAt(flawless, x, 240)[2] > 110;
    EXPECT_NEAR(side, 147 * 15.6 / 19.6, 1.1);

    const auto lit = PaintFace(kFace, {}, {.lightChange = 0.3});
    EXPECT_NEAR(RgbAt(lit, 639, 0)[0] - RgbAt(lit, 0, 0)[0], 0.3 * RgbAt(lit, 320, 0)[0], 1);

    const auto noisy = PaintFace("....W....", {}, {.pitch = 147, .noiseSigma = 7});
    double squares = 0;
    for (size_t i = 0; i < noisy.size(); ++i)
        squares += (noisy[i] - flawless[i]) * (noisy[i] - flawless[i]);
    EXPECT_NEAR(std::sqrt(squares / (640 * 480 * 3)), 7, 0.4);
}

} // namespace
} // namespace sim
