/// Opening the servo controller, once at a time, and switching the servos off without the page's link.
#pragma once

#include "actuation/maestro.h"
#include "platform/clock.h"
#include "platform/machine.h"
#include "platform/task.h"

#include <cstdint>
#include <exception>
#include <memory>
#include <vector>

namespace app {

/// How long a switch-off waits for a link before the page says that it is still trying. It goes on waiting.
constexpr platform::Milliseconds kLinkOpening{2000};

/// How long leaving the page, and then closing the program, each wait for an owed switch-off at most.
constexpr platform::Milliseconds kLeavingBound{3000};

/// Shown past kLinkOpening while a switch-off waits for the controller.
constexpr const char* kStillTrying =
    "The servo controller does not answer yet. Still trying: the servos go off as soon as it does.";

/// What closing the program says on its way out when the servos could not be switched off.
constexpr const char* kServosMayBePowered =
    "The servos may still be powered: the servo controller did not answer before the program closed.";

class ControllerOpening;

/// Set while a switch-off stands that no page carries out any more: the page was left before a link opened, or its
/// link failed. The channels are those besides the arms' that a failed link had given targets.
using ServosLeftOn = std::optional<std::vector<uint8_t>>;

/// Where the opening under way is kept, and how many have begun.
struct OpeningSlot
{
    std::weak_ptr<ControllerOpening> underWay;
    int started = 0;
    /// Shared with every opening, so that one under way when the page goes still owes the switch-off.
    std::shared_ptr<ServosLeftOn> servosLeftOn = std::make_shared<ServosLeftOn>();
};

/// A lookup and opening of the controller that any number of callers await: a device that hangs holds one of each,
/// however often it is asked for. A link that opens while servos are left on stops every channel before it is handed
/// on, however late that is, and is handed on as failed if that fails. The machine must outlive it.
class ControllerOpening
{
public:
    /// The one under way in `underWay`, or a new one that is kept there.
    static std::shared_ptr<ControllerOpening> Join(platform::Machine& machine, OpeningSlot& slot);

    /// Numbers the openings of one slot from 0 in the order that they began.
    int Number() const { return m_number; }
    bool Ended() const { return m_ended; }

    /// Signals `event` once it has ended, at once if it has.
    void WhenEnded(const platform::Event& event);

    /// The link it opened, shared by all who take it; throws what failed. Only once it has ended.
    std::shared_ptr<actuation::Maestro> Link() const;

    /// Awaits its end for at most `bound`. Gives the link, or null past the bound; throws what failed.
    static platform::Task<std::shared_ptr<actuation::Maestro>>
    Await(std::shared_ptr<ControllerOpening> opening, platform::Clock& clock, platform::Milliseconds bound);

private:
    ControllerOpening(int number, std::shared_ptr<ServosLeftOn> servosLeftOn)
        : m_number(number), m_servosLeftOn(std::move(servosLeftOn))
    {}
    static platform::Task<> Run(std::shared_ptr<ControllerOpening> self, platform::Machine& machine);
    /// Stops what is left on over the link that has opened; on failure closes it and keeps the failure.
    platform::Task<> SwitchOffWhatIsLeftOn();

    int m_number;
    std::shared_ptr<ServosLeftOn> m_servosLeftOn;
    bool m_ended = false;
    std::shared_ptr<actuation::Maestro> m_link;
    std::exception_ptr m_failure;
    std::vector<platform::Event> m_waiting;
};

/// Opens the controller anew, or joins its opening under way, for at most `bound`; stops the pulses of every channel
/// that it has and of `alsoChannels`, and closes the link again. False if it fails.
platform::Task<bool> SwitchOffOverNewLink(platform::Machine& machine, OpeningSlot& slot,
                                          std::vector<uint8_t> alsoChannels, platform::Milliseconds bound);

} // namespace app
