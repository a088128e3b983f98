/// The last resort for servos that a failed link has left powered.
#pragma once

#include "platform/machine.h"
#include "platform/task.h"

#include <cstdint>
#include <vector>

namespace app {

/// Opens the controller anew, switches the servos off, and the channels that the failed link had given targets, and
/// closes it again. No other link may be open. False if that fails too.
platform::Task<bool> SwitchOffOverNewLink(platform::Machine& machine, std::vector<uint8_t> targeted);

} // namespace app
