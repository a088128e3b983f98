/// Checks that six face readings can be a cube, and repairs the misreadings that leave no doubt.
#pragma once

#include "vision/readings.h"

#include <string_view>

namespace vision {

/// Rewrites the centres to the nearest way of holding the cube, and mends a single misread corner sticker.
PelkosCubeErrors ValidateAndFixColors(CubeColors& allcolors);

/// Whether `corner` is `validcorner` or one of its rotations.
bool CornerMatches(std::string_view corner, std::string_view validcorner);

/// The number of places at which the two texts agree. Throws `std::out_of_range` if `s2` is the shorter.
int MatchCount(std::string_view s1, std::string_view s2);

} // namespace vision
