#include "sim/world/painter.h"

#include <gmock/gmock.h>

#include <algorithm>
#include <cmath>
#include <tuple>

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

int HueOf(std::array<int, 3> rgb)
{
    const auto [red, green, blue] = rgb;
    const double most = std::ranges::max(rgb);
    const double spread = most - std::ranges::min(rgb);
    const double hue = most == red     ? 60 * (green - blue) / spread
                       : most == green ? 120 + 60 * (blue - red) / spread
                                       : 240 + 60 * (red - green) / spread;
    return static_cast<int>(std::lround(hue < 0 ? hue + 360 : hue));
}

TEST(Painter, WhiteBalanceTurnsWhiteFromCyanToViolet)
{
    for (const auto& [tint, hue] : {std::pair{-1.0, 175}, {-0.5, 193}, {0.0, 220}, {0.5, 240}, {1.0, 260}, {3.0, 260}})
    {
        const auto photo = PaintFace("WWWWWWWWW", {}, {.balance = WhiteBalance(tint)});
        EXPECT_NEAR(HueOf(RgbAt(photo, 320, 240)), hue, 1) << tint;
    }
}

TEST(Painter, ALampWarmsAndItsGlareWashesOutWhatLiesUnderIt)
{
    // The lamp lights the middle sticker, and its glare lies on the top left one.
    const Conditions lamp{.lampStrength = 1, .lampWarmth = 0.8, .lampRadius = 60, .glare = 0.6, .glareRadius = 40};
    const auto plain = RgbAt(PaintFace(kFace, {}, {}), 320, 240);
    const auto lit = RgbAt(PaintFace(kFace, {}, lamp), 320, 240);
    EXPECT_EQ(plain, (std::array{22, 165, 118}));
    EXPECT_GT(lit[0] - plain[0], lit[2] - plain[2]) << "the lamp's light is warm";
    EXPECT_GT(std::ranges::min(lit), std::ranges::min(plain) + 60) << "and washed towards white";

    const Conditions lampAside{.lampStrength = 1, .lampX = -132, .lampY = -132, .glare = 0.7, .glareRadius = 60};
    const auto washed = RgbAt(PaintFace("BBBBBBBBB", {}, lampAside), 320 - 132, 240 - 132);
    EXPECT_GT(std::ranges::min(washed), 170) << "blue looks white";
    // Away from the lamp the camera's exposure for it halves the light.
    EXPECT_EQ(RgbAt(PaintFace("BBBBBBBBB", {}, lampAside), 639, 479), (std::array{37, 35, 33}));

    // Under a bulb orange comes nearer to red.
    const Conditions bulb{.lampStrength = 1, .lampWarmth = 1};
    EXPECT_EQ(HueOf(RgbAt(PaintFace("OOOOOOOOO", {}, {}), 320, 240)), 25);
    EXPECT_EQ(HueOf(RgbAt(PaintFace("OOOOOOOOO", {}, bulb), 320, 240)), 19);
}

TEST(Painter, GrippersMayBeLitAndWide)
{
    const auto lit = PaintFace(kFace, kEvenPhoto, {.gripperLight = 3, .gripperHalfWidth = 0.55});
    EXPECT_EQ(RgbAt(lit, 20, 240), (std::array{156, 162, 174}));
    EXPECT_EQ(RgbAt(PaintFace(kFace, kEvenPhoto, {}), 20, 240), (std::array{52, 54, 58}));
    // The grippers now reach to 0.55 of a pitch from the middle row, past the gap under the corner stickers.
    EXPECT_EQ(RgbAt(lit, 20, 240 - 71), (std::array{156, 162, 174}));
    EXPECT_NE(RgbAt(PaintFace(kFace, kEvenPhoto, {}), 20, 240 - 71), (std::array{52, 54, 58}));
}

TEST(Painter, EachSurroundingsDrawItsConditionsWithinItsBounds)
{
    for (const Surroundings surroundings : {Surroundings::Today, Surroundings::KitchenTable, Surroundings::HarshLamp})
        EXPECT_EQ(SurroundingsNamed(NameOf(surroundings)), surroundings);
    EXPECT_EQ(SurroundingsNamed("beach"), std::nullopt);

    const auto within = [](double value, double low, double high) { return low <= value && value <= high; };
    for (uint64_t seed = 0; seed < 500; ++seed)
    {
        const Conditions today = Conditions::FromSeed(seed);
        const Conditions kitchen = Conditions::FromSeed(seed, Surroundings::KitchenTable);
        const Conditions harsh = Conditions::FromSeed(seed, Surroundings::HarshLamp);
        // Where the cube stands does not depend on the surroundings.
        EXPECT_EQ(std::tuple(today.pitch, today.tiltDegrees, today.shiftX, today.noiseSeed),
                  std::tuple(harsh.pitch, harsh.tiltDegrees, harsh.shiftX, harsh.noiseSeed));
        EXPECT_EQ(std::tuple(today.lampStrength, today.glare, today.gripperLight, today.balance.red),
                  std::tuple(0, 0, 1, 1));

        EXPECT_TRUE(within(kitchen.balance.red, 0.926, 1.053) && within(kitchen.balance.green, 0.95, 1.12)) << seed;
        EXPECT_TRUE(within(kitchen.lightChange, 0, 0.5) && within(harsh.lightChange, 0, 0.5)) << seed;
        EXPECT_TRUE(within(kitchen.lampStrength, 0, 0.5) && within(harsh.lampStrength, 0.5, 1.5)) << seed;
        EXPECT_TRUE(within(kitchen.lampWarmth, 0, 0.6) && within(harsh.lampWarmth, 0.5, 1)) << seed;
        EXPECT_TRUE(within(kitchen.glare, 0, 0.4) && within(harsh.glare, 0.4, 0.9)) << seed;
        EXPECT_TRUE(within(kitchen.glareRadius, 15, 50) && within(harsh.glareRadius, 30, 90)) << seed;
        EXPECT_TRUE(within(std::hypot(harsh.lampX, harsh.lampY), 0, 150 * std::sqrt(2))) << seed;
        EXPECT_TRUE(within(kitchen.gripperLight, 1, 2.5) && within(harsh.gripperLight, 1.5, 3)) << seed;
        EXPECT_TRUE(within(kitchen.gripperHalfWidth, 0.46, 0.52) && within(harsh.gripperHalfWidth, 0.46, 0.54)) << seed;
    }
    const Conditions again = Conditions::FromSeed(7, Surroundings::HarshLamp);
    EXPECT_EQ(PaintFace(kFace, kOddPhoto, again),
              PaintFace(kFace, kOddPhoto, Conditions::FromSeed(7, Surroundings::HarshLamp)));
}

} // namespace
} // namespace sim
