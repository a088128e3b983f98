/// Suggests colour parameters from the measured colours of a solved cube.
#pragma once

#include "vision/readings.h"

namespace vision {

/// The value of "WhiteSaturation" or "RedOrangeBrightness" when no threshold separates the colours.
constexpr double kNotDetermined = -1;

/// The eleven colour settings by key, if the cube went in with white towards the camera and red on top.
/// Nothing after an error or with a face missing.
std::optional<ParameterMap> DoColorTraining(const CubeRgbs& rgbcolors, PelkosCubeErrors error);

} // namespace vision
