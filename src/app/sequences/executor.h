/// Turns a robot command string, such as "U2T0R3", into arm motions.
#pragma once

#include "app/sequences/motions.h"

#include <functional>
#include <string>

namespace app {

/// What to do where a turn of the top face is followed by a turn of the whole cube.
enum class TopArm
{
    StaysTurned, ///< It is just where the whole-cube turn needs it, which saves six motions.
    Returns
};

/// Told "Move 2 of 8 (25%)" before each command.
using Progress = std::function<void(const std::string&)>;

/// The cube must be gripped, and stays so. After Stop the commands run out without a motion.
/// Fails with std::invalid_argument on reaching a count that is not a digit.
Task<> Execute(Maestro& arms, std::string commands, Progress progress = {}, TopArm topArm = TopArm::StaysTurned);

} // namespace app
