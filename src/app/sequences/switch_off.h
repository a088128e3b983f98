/// Switching the servos off without the page's link: when it has none, or when its own has failed.
#pragma once

#include "platform/machine.h"
#include "platform/task.h"

#include <cstdint>
#include <vector>

namespace app {

/// Opens the controller anew, stops the pulses of every channel that it has and of `alsoChannels`, and closes it
/// again. It needs no calibration. No other link may be open. Throws what fails, actuation::NoController when no
/// controller is attached.
platform::Task<> SwitchOffEveryChannel(platform::Machine& machine, std::vector<uint8_t> alsoChannels);

/// The same, as the last resort for servos that a failed link has left powered. False if it fails.
platform::Task<bool> SwitchOffOverNewLink(platform::Machine& machine, std::vector<uint8_t> targeted);

} // namespace app
