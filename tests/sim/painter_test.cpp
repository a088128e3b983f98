/*
 * Paints pictures of a cube's face and reads colours back at chosen pixels to check geometry,
 * cameras, lighting, noise and the random choice of conditions. Look turns a whole picture back
 * into nine letters by sampling where the conditions put the sticker centres, and LetterOf classes
 * each colour by coarse limits; finer checks compare exact colours, or hues from HueOf. Conditions
 * come either from named fields or from a seed, and equal conditions must give equal pictures.
 * Positions such as 320 - 132 are sticker centres in the default 640 by 480 picture.
 */
#include "sim/world/painter.h"

#include <gmock/gmock.h>

#include <algorithm>
#include <cmath>
#include <tuple>

namespace sim {
namespace {

// Three rows, WRO, YGB and RWB. The face has no symmetry, so a turned or mirrored picture spells
// something else.
constexpr std::string_view kFace = "WROYGBRWB";

std::array<int, 3> RgbAt(const std::vector<uint8_t>& pixels, int x, int y, int width = 640)
{
    // A pixel takes four bytes, blue first. An index past the end throws, but an x beyond the
    // width quietly lands in the next row.
    const size_t at = 4 * static_cast<size_t>(y * width + x);
    return {pixels.at(at + 2), pixels.at(at + 1), pixels.at(at)};
}

char LetterOf(std::array<int, 3> rgb)
{
    const auto [red, green, blue] = rgb;
    // The order of the tests matters: dark and white are settled first, so that the later ones can
    // go by red and green alone. The plain green (22, 165, 118) has little red and more green than
    // blue, hence 'G'. The grippers' (52, 54, 58) is '.', but lit up to (156, 162, 174) they would
    // pass for 'W', so lit grippers are checked by their exact colour instead.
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
    // Pitch and shifts are given for a picture 480 high, and only the height sets the scale. At
    // 1280 by 720 a pitch of 147 puts the right middle sticker at 640 + 147 * 1.5 = 860, with no
    // shift or tilt.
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
    // The first gripper comes from the left and hides letter 3, counted from 0; the second comes
    // from the top and hides letter 1.
    EXPECT_EQ(Look({true, false, false, false}, {}), "WRO.GBRWB");
    EXPECT_EQ(Look({false, true, false, false}, {}), "W.OYGBRWB");
    for (uint64_t seed = 0; seed < 8; ++seed)
    {
        // Look follows the pitch, tilt and shift drawn from the seed, so the letters hold only if
        // PaintFace places stickers and grippers by the same numbers.
        EXPECT_EQ(Look(kEvenPhoto, Conditions::FromSeed(seed)), "WRO.G.RWB") << seed;
        EXPECT_EQ(Look(kOddPhoto, Conditions::FromSeed(seed)), "W.OYGBR.B") << seed;
    }
}

TEST(Painter, OtherCamerasSeeTheSameFace)
{
    EXPECT_EQ(Look({}, Conditions::FromSeed(1), {.width = 320, .height = 240}), kFace);
    EXPECT_EQ(Look({}, Conditions::FromSeed(1), {.width = 1280, .height = 720}), kFace);
    // Look does not allow for a turned camera, so the letters come back to front: WRO.GBRWB read
    // from its end.
    EXPECT_EQ(Look({true, false, false, false}, {}, {.upsideDown = true}), "BWRBG.ORW");

    const auto [red, green, blue] = RgbAt(PaintFace("WWWWWWWWW", {}, {}, {.cast = kWarmCast}), 320, 240);
    EXPECT_TRUE(red > green && green > blue) << "white has turned warm";
}

TEST(Painter, SizeLightAndNoiseAreAsAsked)
{
    const auto flawless = PaintFace("....W....", {}, {.pitch = 147});
    int side = 0;
    // Counts the pixels of the middle row with blue above 110, which are the white sticker's. A
    // sticker takes 15.6 / 19.6 of the pitch, so 117 pixels of 147.
    for (int x = 0; x < 640; ++x)
        side += RgbAt(flawless, x, 240)[2] > 110;
    EXPECT_NEAR(side, 147 * 15.6 / 19.6, 1.1);

    const auto lit = PaintFace(kFace, {}, {.lightChange = 0.3});
    // The light changes from left to right: the two ends of the top row differ by 0.3 of the value
    // halfway between them.
    EXPECT_NEAR(RgbAt(lit, 639, 0)[0] - RgbAt(lit, 0, 0)[0], 0.3 * RgbAt(lit, 320, 0)[0], 1);

    const auto noisy = PaintFace("....W....", {}, {.pitch = 147, .noiseSigma = 7});
    double squares = 0;
    // Sums over four bytes a pixel but divides by three, so the fourth byte must be alike in both
    // pictures. Noise there too would give 7 * sqrt(4 / 3) = 8.08, beyond the tolerance.
    for (size_t i = 0; i < noisy.size(); ++i)
        squares += (noisy[i] - flawless[i]) * (noisy[i] - flawless[i]);
    EXPECT_NEAR(std::sqrt(squares / (640 * 480 * 3)), 7, 0.4);
}

int HueOf(std::array<int, 3> rgb)
{
    const auto [red, green, blue] = rgb;
    const double most = std::ranges::max(rgb);
    const double spread = most - std::ranges::min(rgb);
    // Hue in degrees, from the strongest channel and the difference of the other two. (30, 100,
    // 170) gives 240 + 60 * (30 - 100) / 140 = 210; a red with more blue than green comes out
    // negative and is moved up by 360. Grey has no hue: its spread of 0 would be the divisor.
    const double hue = most == red     ? 60 * (green - blue) / spread
                       : most == green ? 120 + 60 * (blue - red) / spread
                                       : 240 + 60 * (red - green) / spread;
    return static_cast<int>(std::lround(hue < 0 ? hue + 360 : hue));
}

TEST(Painter, WhiteBalanceTurnsWhiteFromCyanToViolet)
{
    // A tint of 0 leaves white at its usual hue of 220, and 3 gives the same as 1 because larger
    // tints are held there.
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
    // Exact colours can be expected only because these conditions add no noise. A change to the
    // sticker's colour or to the default light shows up here first.
    EXPECT_EQ(plain, (std::array{22, 165, 118}));
    EXPECT_GT(lit[0] - plain[0], lit[2] - plain[2]) << "the lamp's light is warm";
    EXPECT_GT(std::ranges::min(lit), std::ranges::min(plain) + 60) << "and washed towards white";

    const Conditions lampAside{.lampStrength = 1, .lampX = -132, .lampY = -132, .glare = 0.7, .glareRadius = 60};
    // The lamp's offset of -132 each way is the top left sticker's centre, so this pixel gets the
    // glare at its strongest. Above 170 in every channel, LetterOf would call it white.
    const auto washed = RgbAt(PaintFace("BBBBBBBBB", {}, lampAside), 320 - 132, 240 - 132);
    EXPECT_GT(std::ranges::min(washed), 170) << "blue looks white";
    // Away from the lamp the camera's exposure for it halves the light.
    EXPECT_EQ(RgbAt(PaintFace("BBBBBBBBB", {}, lampAside), 639, 479), (std::array{37, 35, 33}));

    // Under a bulb orange comes nearer to red.
    const Conditions bulb{.lampStrength = 1, .lampWarmth = 1};
    // Pure red has hue 0, so going from 25 to 19 brings orange closer to it.
    EXPECT_EQ(HueOf(RgbAt(PaintFace("OOOOOOOOO", {}, {}), 320, 240)), 25);
    EXPECT_EQ(HueOf(RgbAt(PaintFace("OOOOOOOOO", {}, bulb), 320, 240)), 19);
}

TEST(Painter, GrippersMayBeLitAndWide)
{
    // A light of 3 multiplies (52, 54, 58) to (156, 162, 174). With stickers 132 pixels apart, a
    // half width of 0.55 reaches 72.6 pixels from the middle row, just past the 71 sampled below,
    // where the default width does not reach.
    const auto lit = PaintFace(kFace, kEvenPhoto, {.gripperLight = 3, .gripperHalfWidth = 0.55});
    EXPECT_EQ(RgbAt(lit, 20, 240), (std::array{156, 162, 174}));
    EXPECT_EQ(RgbAt(PaintFace(kFace, kEvenPhoto, {}), 20, 240), (std::array{52, 54, 58}));
    // The grippers now reach to 0.55 of a pitch from the middle row, past the gap under the corner stickers.
    EXPECT_EQ(RgbAt(lit, 20, 240 - 71), (std::array{156, 162, 174}));
    EXPECT_NE(RgbAt(PaintFace(kFace, kEvenPhoto, {}), 20, 240 - 71), (std::array{52, 54, 58}));
}

TEST(Painter, ShadeAndAWhiteBalanceThatChangesAcrossThePictureMayFallOnAnySticker)
{
    // A shadow on the middle sticker darkens it and not the corners.
    const Conditions shaded{.shade = 0.6, .shadeRadius = 50};
    const auto plain = PaintFace(kFace, {}, {});
    const auto dark = PaintFace(kFace, {}, shaded);
    EXPECT_LT(RgbAt(dark, 320, 240)[1], RgbAt(plain, 320, 240)[1] * 0.5);
    // The corner lies 187 pixels from the shadow's middle, well outside its radius of 50, so not
    // even rounding may change it.
    EXPECT_EQ(RgbAt(dark, 320 - 132, 240 - 132), RgbAt(plain, 320 - 132, 240 - 132));

    // White on the left looks cyan and on the right violet, and stays as it was in the middle.
    const Conditions balance{.balanceChange = 1.2};
    const auto white = PaintFace("WWWWWWWWW", {}, balance);
    // The limits leave 5 degrees on each side of 220, the hue of white at a tint of 0, so the
    // change across the picture must be plain to see and leave its middle alone.
    EXPECT_LT(HueOf(RgbAt(white, 320 - 132, 240)), 215);
    EXPECT_NEAR(HueOf(RgbAt(white, 320, 240)), 220, 1);
    EXPECT_GT(HueOf(RgbAt(white, 320 + 132, 240)), 225);
}

TEST(Painter, EachPhotoOfAFaceMayBeLitInItsOwnWay)
{
    Conditions first{.noiseSeed = 1, .photoLightChange = 0.6};
    Conditions second = first;
    // Nothing but the noise seed differs, so it must also choose how the light falls in a photo.
    second.noiseSeed = 2;
    const auto brightness = [](const Conditions& conditions, int x, int y) {
        const auto rgb = RgbAt(PaintFace("WWWWWWWWW", {}, conditions), x, y);
        return rgb[0] + rgb[1] + rgb[2];
    };
    // The light falls off across the face, and not alike in the two photos.
    EXPECT_NE(brightness(first, 320 - 132, 240 - 132), brightness(first, 320 + 132, 240 + 132));
    EXPECT_NE(brightness(first, 320 - 132, 240 - 132), brightness(second, 320 - 132, 240 - 132));
    EXPECT_EQ(PaintFace(kFace, {}, first), PaintFace(kFace, {}, first));
}

TEST(Painter, EachSurroundingsDrawItsConditionsOverTheWholeOfItsBounds)
{
    // Each name must lead back to the surroundings it came from, so a new one needs an entry in
    // both NameOf and SurroundingsNamed.
    for (const Surroundings surroundings : {Surroundings::Today, Surroundings::KitchenTable, Surroundings::HarshLamp})
        EXPECT_EQ(SurroundingsNamed(NameOf(surroundings)), surroundings);
    EXPECT_EQ(SurroundingsNamed("beach"), std::nullopt);

    using enum Surroundings;
    using Draw = double (*)(const Conditions&);
    // One drawn quantity with the range it must fill. Draw is a plain function pointer, so the
    // lambdas in the table cannot capture anything.
    struct Bound
    {
        std::string_view name;
        Surroundings surroundings;
        Draw draw;
        double low, high;
    };
    // Each drawn quantity must stay within its bounds and come near both of them, so that no surroundings can quietly
    // become milder or harsher than they are said to be.
    const std::vector<Bound> bounds{
        {"tint", KitchenTable, [](const Conditions& c) { return c.balance.green; }, 0.95, 1.12},
        {"tint", HarshLamp, [](const Conditions& c) { return c.balance.green; }, 0.95, 1.12},
        {"light change", Today, [](const Conditions& c) { return c.lightChange; }, 0, 0.3},
        {"light change", KitchenTable, [](const Conditions& c) { return c.lightChange; }, 0, 0.5},
        {"light change", HarshLamp, [](const Conditions& c) { return c.lightChange; }, 0, 0.5},
        {"lamp", KitchenTable, [](const Conditions& c) { return c.lampStrength; }, 0, 0.5},
        {"lamp", HarshLamp, [](const Conditions& c) { return c.lampStrength; }, 0.5, 1.5},
        {"warmth", KitchenTable, [](const Conditions& c) { return c.lampWarmth; }, 0, 0.6},
        {"warmth", HarshLamp, [](const Conditions& c) { return c.lampWarmth; }, 0.5, 1},
        {"lamp place", KitchenTable, [](const Conditions& c) { return c.lampX; }, -200, 200},
        {"lamp place", HarshLamp, [](const Conditions& c) { return c.lampY; }, -150, 150},
        {"glare", KitchenTable, [](const Conditions& c) { return c.glare; }, 0, 0.4},
        {"glare", HarshLamp, [](const Conditions& c) { return c.glare; }, 0.4, 0.9},
        {"glare radius", KitchenTable, [](const Conditions& c) { return c.glareRadius; }, 15, 50},
        {"glare radius", HarshLamp, [](const Conditions& c) { return c.glareRadius; }, 30, 90},
        {"grippers' light", KitchenTable, [](const Conditions& c) { return c.gripperLight; }, 1, 2.5},
        {"grippers' light", HarshLamp, [](const Conditions& c) { return c.gripperLight; }, 1.5, 3},
        {"grippers' width", KitchenTable, [](const Conditions& c) { return c.gripperHalfWidth; }, 0.46, 0.52},
        {"grippers' width", HarshLamp, [](const Conditions& c) { return c.gripperHalfWidth; }, 0.46, 0.54},
        {"photo's light", KitchenTable, [](const Conditions& c) { return c.photoLightChange; }, 0, 0.6},
        {"shade", KitchenTable, [](const Conditions& c) { return c.shade; }, 0.3, 0.7},
        {"shade place", KitchenTable, [](const Conditions& c) { return c.shadeX; }, -200, 200},
        {"shade place", KitchenTable, [](const Conditions& c) { return c.shadeY; }, -200, 200},
        {"shade radius", KitchenTable, [](const Conditions& c) { return c.shadeRadius; }, 40, 120},
        {"tint change", KitchenTable, [](const Conditions& c) { return c.balanceChange; }, 0.4, 1.2},
        // Today's camera balances white as it should, with no lamp, shade or light of each photo's own.
        {"tint", Today, [](const Conditions& c) { return c.balance.green; }, 1, 1},
        {"lamp", Today, [](const Conditions& c) { return c.lampStrength + c.glare; }, 0, 0},
        {"grippers' light", Today, [](const Conditions& c) { return c.gripperLight; }, 1, 1},
        {"photo's light", Today, [](const Conditions& c) { return c.photoLightChange + c.shade; }, 0, 0},
        {"photo's light", HarshLamp, [](const Conditions& c) { return c.photoLightChange + c.shade; }, 0, 0},
        {"tint change", Today, [](const Conditions& c) { return c.balanceChange; }, 0, 0},
    };
    for (const Bound& bound : bounds)
    {
        double least = INFINITY;
        double most = -INFINITY;
        for (uint64_t seed = 0; seed < 500; ++seed)
        {
            const double value = bound.draw(Conditions::FromSeed(seed, bound.surroundings));
            least = std::min(least, value);
            most = std::max(most, value);
        }
        // A twentieth of the range: for a light change from 0 to 0.3 the least of 500 draws must
        // lie within 0 to 0.015 and the greatest within 0.285 to 0.3. Where low equals high this
        // is 0, and each seed must give exactly that value.
        const double nearEnd = (bound.high - bound.low) / 20;
        const std::string what = std::string(bound.name) + " at " + std::string(NameOf(bound.surroundings));
        EXPECT_GE(least, bound.low) << what;
        EXPECT_LE(least, bound.low + nearEnd) << what;
        EXPECT_LE(most, bound.high) << what;
        EXPECT_GE(most, bound.high - nearEnd) << what;
    }

    for (uint64_t seed = 0; seed < 500; ++seed)
    {
        // Where the cube stands does not depend on the surroundings.
        const Conditions today = Conditions::FromSeed(seed);
        // Whatever FromSeed draws for the light must therefore not shift the random numbers that
        // place the cube. One seed can then be compared across surroundings with only its lighting
        // changed.
        for (const Surroundings other : {KitchenTable, HarshLamp})
        {
            const Conditions there = Conditions::FromSeed(seed, other);
            EXPECT_EQ(std::tuple(today.pitch, today.tiltDegrees, today.shiftX, today.noiseSeed),
                      std::tuple(there.pitch, there.tiltDegrees, there.shiftX, there.noiseSeed));
        }
    }
    // Draws the conditions twice from one seed and compares whole pictures, so hidden state in
    // either the drawing or the painting would show.
    const Conditions again = Conditions::FromSeed(7, Surroundings::KitchenTable);
    EXPECT_EQ(PaintFace(kFace, kOddPhoto, again),
              PaintFace(kFace, kOddPhoto, Conditions::FromSeed(7, Surroundings::KitchenTable)));
}

} // namespace
} // namespace sim
