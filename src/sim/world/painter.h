/// Draws what the robot's camera sees.
#pragma once

#include "sim/world/face.h"

#include <cstdint>
#include <optional>
#include <string_view>
#include <vector>

namespace sim {

/// The grippers at the cube in the first and in the second photo of a face.
constexpr NearGrippers kEvenPhoto{true, false, true, false};
constexpr NearGrippers kOddPhoto{false, true, false, true};

/// A gain for each channel.
struct ColorCast
{
    double red = 1;
    double green = 1;
    double blue = 1;
};

/// Kinds of places where the robot may stand. Each draws its conditions from a seed, within fixed bounds.
enum class Surroundings
{
    Today,        ///< Even light and a camera whose white balance holds: what the robot was first tried under.
    KitchenTable, ///< A camera that balances white as it likes, a soft lamp, a little glare, grippers in the light.
    HarshLamp,    ///< A strong warm lamp close by, with glare on the stickers.
};

/// "today", "kitchen-table" and "harsh-lamp".
std::string_view NameOf(Surroundings surroundings);
std::optional<Surroundings> SurroundingsNamed(std::string_view name);

/// How the cube stands before the camera, and how good the picture is. Lengths are pixels of a 640 x 480 frame.
/// The defaults are a flawless picture.
struct Conditions
{
    double pitch = 132; ///< From one sticker's centre to the next.
    double tiltDegrees = 0;
    double shiftX = 0;
    double shiftY = 0;
    double blurSigma = 0;
    double noiseSigma = 0;
    double lightChange = 0; ///< From the darkest corner to the brightest, as a share of the light in the middle.
    double lightDirectionDegrees = 0;
    uint64_t noiseSeed = 0;

    /// The camera's white balance. `WhiteBalance` gives gains that turn the white stickers' hue to 175 ... 260.
    ColorCast balance;

    /// A lamp adds this share of the light in the middle at its spot, less and less towards `lampRadius` (a standard
    /// deviation) and beyond; the camera exposes for the lamp, so the rest looks darker. Its light lacks green and blue
    /// as much as `lampWarmth` says, from 0 (a white lamp) to 1 (a bulb's light).
    double lampStrength = 0;
    double lampWarmth = 0;
    double lampX = 0; ///< From the middle of the picture.
    double lampY = 0;
    double lampRadius = 150;

    /// The lamp's reflection washes what lies under it towards white, by this share at its middle.
    double glare = 0;
    double glareRadius = 30;

    /// Each photo adds an even change of light of its own, of up to this share, in a direction that its noise seed
    /// draws: the two photos of a face are lit differently, as where the robot's arms and the owner move.
    double photoLightChange = 0;

    /// A shadow takes this share of the light away at its middle, less and less towards `shadeRadius` (a standard
    /// deviation) and beyond. It may lie on any sticker, the middle one too.
    double shade = 0;
    double shadeX = 0; ///< From the middle of the picture.
    double shadeY = 0;
    double shadeRadius = 60;

    /// The white balance's tint changes by this much from one edge of the picture to the other, in the direction of
    /// `balanceDirectionDegrees`, around `balance` in the middle: a camera that balances each part of the picture for
    /// its own light.
    double balanceChange = 0;
    double balanceDirectionDegrees = 0;

    /// The grippers' grey in multiples of the dark grey they are in even light, and their width in pitches.
    double gripperLight = 1;
    double gripperHalfWidth = 0.46;

    /// Pitch 116 to 148, tilt to 5 degrees, shifts to 35, blur to sigma 1.5, noise to sigma 7, light change to 0.3.
    /// The other surroundings add, all within bounds:
    /// - a kitchen table: white balance at any tint from -1 to 1, light change to 0.5, a lamp to 0.5 with warmth to
    ///   0.6 within 200 pixels of the middle, glare to 0.4 of radius 15 to 50, grippers up to 2.5 times as light and
    ///   0.52 pitches wide, light in each photo changing by up to another 0.6, a shadow of 0.3 to 0.7 of radius 40 to
    ///   120 within 200 pixels of the middle, and a tint changing by 0.4 to 1.2 across the picture;
    /// - a harsh lamp: the same white balance and light change, a lamp of 0.5 to 1.5 with warmth 0.5 to 1 within 150
    ///   pixels of the middle, glare of 0.4 to 0.9 of radius 30 to 90 at it, grippers 1.5 to 3 times as light and up to
    ///   0.54 pitches wide.
    static Conditions FromSeed(uint64_t seed, Surroundings surroundings = Surroundings::Today);
};

/// Gains of a camera's white balance. At tint -1 the white stickers look cyan (hue 175), at 0 as in even light (220),
/// at 1 violet (260); in between they move evenly.
ColorCast WhiteBalance(double tint);

/// Lamplight under which white looks yellow.
constexpr ColorCast kWarmCast{1.0, 0.92, 0.7};

struct CameraSetup
{
    int width = 640; ///< At other sizes the 640 x 480 view is scaled to fit.
    int height = 480;
    bool upsideDown = false;
    ColorCast cast;
};

/// A photo of a face with these nine colour letters, '.' being a peeled-off sticker: blue, green, red and 255 for each
/// pixel, top row first. Throws std::invalid_argument for other letters.
std::vector<uint8_t> PaintFace(std::string_view colors, NearGrippers near, const Conditions& conditions = {},
                               const CameraSetup& setup = {});

} // namespace sim
