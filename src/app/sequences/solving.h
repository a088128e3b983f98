/// From a position to the commands that solve it.
#pragma once

#include "platform/task.h"

#include <string>

namespace app {

/// Whether face turns can reach this position. The solver may search an impossible one until its time is up.
bool IsSolvable(const std::string& position);

/// Solves on a worker and gives the robot command string.
platform::Task<std::string> FindRobotCommands(std::string position);

} // namespace app
