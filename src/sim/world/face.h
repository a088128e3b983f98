/// The six sides of the cube as the camera sees them, and the robot's four arms.
#pragma once

#include <array>
#include <cstddef>

namespace sim {

/// The first four are the sides of the arms with those numbers. Front looks at the camera.
enum class Face
{
    Left,
    Up,
    Right,
    Down,
    Front,
    Back
};

constexpr size_t kArmCount = 4;

/// By arm number: left, top, right, bottom.
using NearGrippers = std::array<bool, kArmCount>;

} // namespace sim
