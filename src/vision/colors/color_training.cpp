/*
 * Treats the nine stickers of each face as samples of one known colour and derives the settings
 * from their spread. Five colours get an average hue, white gets a hue range and a saturation
 * limit, and red and orange get a shared band with a brightness limit if their hues overlap.
 * `DoColorTraining` turns away errors and missing faces first; the helpers depend on that, because
 * `StickersOf` dereferences a face without a check.
 */
#include "vision/colors/color_training.h"

#include "vision/colors/angles.h"
#include "vision/colors/cube_layout.h"
#include "vision/colors/filter.h"

#include <algorithm>

namespace vision {
namespace {

using Stickers = std::array<Hsb, kSquareCount>;
using Hues = std::array<int, kSquareCount>;

// Whole degrees. `min` may be the larger number, and the range then runs through 0: 350 to 10
// covers 355 and 5.
struct HueRange
{
    int min = 0;
    int max = 0;
};

/// All zeros switch the split off.
struct RedOrangeSplit
{
    HueRange overlap;
    double brightness = 0;
};

Stickers StickersOf(const CubeRgbs& cube, char letter)
{
    // The place of a letter is the index of its face, so this must be the way the cube was held:
    // white on face 0, red on face 1, and so on.
    constexpr std::string_view kAssumedCenterOrder = "WRYOBG";
    Stickers stickers;
    std::ranges::transform(*cube.at(kAssumedCenterOrder.find(letter)), stickers.begin(), ToHsb, Unpack);
    return stickers;
}

Hues HuesOf(const Stickers& stickers)
{
    Hues hues;
    std::ranges::transform(stickers, hues.begin(), &Hsb::hue);
    return hues;
}

/// Runs through 0 when the hues leave a gap of more than half the circle.
HueRange RangeOf(Hues hues)
{
    std::ranges::sort(hues);
    // Once sorted, hues on both sides of 0 show one wide gap: in 2, 5, 350, 355 it lies between 5
    // and 350, so the range starts at 350 and ends at 5.
    const auto gap = std::ranges::adjacent_find(hues, [](int low, int high) { return high - low > kHalfTurn; });
    return gap == hues.end() ? HueRange{hues.front(), hues.back()} : HueRange{gap[1], gap[0]};
}

double ThresholdBetween(double below, double above)
{
    // Halfway between the two, so 0.2 and 0.5 give 0.35. Limits that touch or cross leave no room
    // for a threshold.
    return below < above ? (below + above) * 0.5 : kNotDetermined;
}

double WhiteSaturationThreshold(const CubeRgbs& cube)
{
    // The most saturated sticker stands for its face, for the five colours as well as for white;
    // the lowest of those five is the upper limit.
    const auto largest = [&](char letter) {
        return std::ranges::max(StickersOf(cube, letter), {}, &Hsb::saturation).saturation;
    };
    return ThresholdBetween(largest('W'),
                            std::min({largest('R'), largest('O'), largest('Y'), largest('G'), largest('B')}));
}

bool IsInside(HueRange range, int hue)
{
    // Measures round the circle from `min` to the hue and on to `max`; comparing plain numbers
    // would fail for a range through 0.
    return AngularDifferenceRoundRobin(range.min, hue) < kHalfTurn &&
           AngularDifferenceRoundRobin(hue, range.max) < kHalfTurn;
}

double BrightnessThreshold(const Stickers& red, const Stickers& orange, HueRange overlap)
{
    // Brightness ends at 1, so 10 means that no orange sticker lies in the overlap. With a
    // brightest red of 0.6 the threshold is then 5.3, and each colour in the band counts as red.
    constexpr double kAboveAnyBrightness = 10;
    double brightestRed = kNotDetermined;
    double darkestOrange = kAboveAnyBrightness;
    for (const Hsb& sticker : red)
        if (IsInside(overlap, sticker.hue))
            brightestRed = std::max(brightestRed, sticker.brightness);
    for (const Hsb& sticker : orange)
        if (IsInside(overlap, sticker.hue))
            darkestOrange = std::min(darkestOrange, sticker.brightness);
    return brightestRed == kNotDetermined ? kNotDetermined : ThresholdBetween(brightestRed, darkestOrange);
}

RedOrangeSplit SplitRedFromOrange(const Stickers& red, const Stickers& orange)
{
    const int highestRed = RangeOf(HuesOf(red)).max;
    const int lowestOrange = std::ranges::min(HuesOf(orange));
    // Going up from the highest red, orange should start within half a turn. Red up to 8 and
    // orange from 15 are 7 apart and need no split; red up to 20 and orange from 15 are 355 apart,
    // so they overlap.
    if (AngularDifferenceRoundRobin(highestRed, lowestOrange) <= kHalfTurn)
        return {};

    // One degree wider at each end: red up to 20 and orange from 15 give 14 to 21. Adding a full
    // turn before the remainder makes 0 wrap to 359 instead of -1.
    const HueRange overlap{(lowestOrange + kFullTurn - 1) % kFullTurn, highestRed + 1};
    return {overlap, BrightnessThreshold(red, orange, overlap)};
}

} // namespace

std::optional<ParameterMap> DoColorTraining(const CubeRgbs& rgbcolors, PelkosCubeErrors error)
{
    if (error != ERROR_SUCCESS || !HasAllFaces(rgbcolors))
        return std::nullopt;

    const auto hues = [&](char letter) { return HuesOf(StickersOf(rgbcolors, letter)); };
    const HueRange white = RangeOf(hues('W'));
    const RedOrangeSplit split = SplitRedFromOrange(StickersOf(rgbcolors, 'R'), StickersOf(rgbcolors, 'O'));
    return ParameterMap{{"RedHue", AverageOfAngles(hues('R'))},
                        {"YellowHue", AverageOfAngles(hues('Y'))},
                        {"OrangeHue", AverageOfAngles(hues('O'))},
                        {"BlueHue", AverageOfAngles(hues('B'))},
                        {"GreenHue", AverageOfAngles(hues('G'))},
                        {"WhiteMinHue", white.min},
                        {"WhiteMaxHue", white.max},
                        {"WhiteSaturation", WhiteSaturationThreshold(rgbcolors)},
                        {"RedOrangeMinHue", split.overlap.min},
                        {"RedOrangeMaxHue", split.overlap.max},
                        {"RedOrangeBrightness", split.brightness}};
}

} // namespace vision
