/// Switching the servos off without the page's link: when it has none, or when its own has failed.
#pragma once

#include "platform/clock.h"
#include "platform/machine.h"
#include "platform/task.h"

#include <cstdint>
#include <vector>

namespace app {

/// How long a switch-off waits for the page's connection, and then for a link of its own to open: a controller whose
/// lookup or port hangs may keep either from ending for good.
constexpr platform::Milliseconds kLinkOpening{2000};

/// What switching off over a link of its own fails with when the link has not opened in that time.
constexpr const char* kLinkNotOpened = "The servo controller did not open within 2 s.";

/// Opens the controller anew, stops the pulses of every channel that it has and of `alsoChannels`, and closes it
/// again. It needs no calibration. No other link may be open. Throws what fails, actuation::NoController when no
/// controller is attached, and kLinkNotOpened when the link takes longer to open.
platform::Task<> SwitchOffEveryChannel(platform::Machine& machine, std::vector<uint8_t> alsoChannels);

/// The same, as the last resort for servos that a failed link has left powered. False if it fails.
platform::Task<bool> SwitchOffOverNewLink(platform::Machine& machine, std::vector<uint8_t> targeted);

} // namespace app
