/// Reads a whole cube without fixed hues, by comparing each sticker with the six centres.
#pragma once

#include "vision/readings.h"

#include <string_view>

namespace vision {

/// The measured colour of each face's centre.
using CenterRgbs = std::array<uint32_t, kFaceCount>;

struct ClosestColorsInfo
{
    int FoundIndex = 0;
    int SecondFoundIndex = 0;

    /// The confidence in each of the two; they add up to 1.
    double Score1 = 0;
    double Score2 = 0;
};

struct CalibratedFace
{
    FaceColors nearest{};  ///< The letter of the centre that each sticker looks most like.
    FaceColors assigned{}; ///< The letters after they were made to form whole cubies.
    FaceRgbs references{}; ///< The measured colour of the centre that has the assigned letter.
};

using CalibratedCube = std::array<CalibratedFace, kFaceCount>;

/// The centre order under which the hues run most nearly red, orange, yellow, green, blue.
std::string_view WhichFaceIsWhich(const CenterRgbs& centercolors);

/// The measured colour of each face's centre. Throws if a face is missing.
CenterRgbs CentersOf(const CubeRgbs& rgbcolors);

/// The CIE76 difference between two measured colours.
double ColorDistance(uint32_t first, uint32_t second);

/// The two centres that `color` looks most like.
ClosestColorsInfo FindClosestColor(uint32_t color, const CenterRgbs& centercolors);

/// Throws if a face is missing.
CalibratedCube SelfCalibrate(const CubeRgbs& rgbcolors);

} // namespace vision
