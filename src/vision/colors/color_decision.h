/// Gives a measured colour its letter by the fixed hues of the settings.
#pragma once

#include "vision/colors/filter.h"
#include "vision/parameters.h"

namespace vision {

char DetermineColorBasedOnHueAndSaturation(RGB color, const ColorParameters& parameters);

} // namespace vision
