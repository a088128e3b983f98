/// Draws what the robot's camera sees.
#pragma once

#include "sim/world/face.h"

#include <cstdint>
#include <string_view>
#include <vector>

namespace sim {

/// The grippers at the cube in the first and in the second photo of a face.
constexpr NearGrippers kEvenPhoto{true, false, true, false};
constexpr NearGrippers kOddPhoto{false, true, false, true};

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

    /// Pitch 116 to 148, tilt to 5 degrees, shifts to 35, blur to sigma 1.5, noise to sigma 7, light change to 0.3.
    static Conditions FromSeed(uint64_t seed);
};

/// A gain for each channel.
struct ColorCast
{
    double red = 1;
    double green = 1;
    double blue = 1;
};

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
