/// The cube as the solver wants it: twelve edges and eight corners, each spelt with face letters.
#pragma once

#include "vision/readings.h"

#include <string>
#include <string_view>

namespace vision {

/// Throws `std::invalid_argument` if a face is missing, two centres are alike, or a square's colour is on no centre.
std::string FromColorArrayToCanonicalNotation(const CubeColors& allcolors);

/// Whether a cubie shows one colour twice. Nothing else is checked.
bool IsCubeUnsolvable(std::string_view position);

} // namespace vision
