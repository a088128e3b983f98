/// Moves rewritten for a robot that has no arm on the front and none on the back.
#pragma once

#include <string>
#include <string_view>

namespace vision {

/// Puts a whole-cube turn "T0" before each front or back move, and renames the faces of that move and all later ones.
/// Throws `std::out_of_range` if one that it has to rename is not a face.
std::string RemoveFrontAndBackCommands(std::string_view commands);

} // namespace vision
