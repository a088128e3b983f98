/// The last resort for servos that a failed link has left powered.
#pragma once

#include "platform/machine.h"
#include "platform/task.h"

namespace app {

/// Opens the controller anew, switches the servos off and closes it again. No other link may be open.
/// False if that fails too.
platform::Task<bool> SwitchOffOverNewLink(platform::Machine& machine);

} // namespace app
