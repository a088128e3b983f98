/// Gives a measured colour its letter by the fixed hues of the settings.
#pragma once

#include "vision/colors/filter.h"
#include "vision/parameters.h"

#include <string_view>

namespace vision {

/// The letters of the reference hues, in their order.
constexpr std::string_view kHueLetters = "ROYGB";

char DetermineColorBasedOnHueAndSaturation(RGB color, const ColorParameters& parameters);

} // namespace vision
