/*
 * Opens the link to the servo controller and switches servos off over it. Callers that ask while
 * an opening is under way share it: Join finds or starts it, Run carries it out and wakes the
 * waiters, and Await limits the wait.
 */
#include "app/sequences/switch_off.h"

#include "platform/failure.h"

#include <stdexcept>
#include <utility>

namespace app {
std::shared_ptr<ControllerOpening> ControllerOpening::Join(platform::Machine& machine, OpeningSlot& slot)
{
    auto opening = slot.underWay.lock();
    if (opening && !opening->Ended())
        return opening;
    opening.reset(new ControllerOpening(slot.started++, slot.servosLeftOn));
    // The slot holds only a weak pointer, so an opening lives through its own Run and its callers.
    // An ended one is not joined again.
    slot.underWay = opening;
    // It holds itself until it ends.
    Run(opening, machine);
    return opening;
}

platform::Task<> ControllerOpening::Run(std::shared_ptr<ControllerOpening> self, platform::Machine& machine)
{
    try
    {
        self->m_link = co_await actuation::Maestro::CreateMaestroController(machine.serial, machine.clock);
    }
    catch (...)
    {
        // The exception is kept because Join does not await Run; Link rethrows it to whoever asks.
        self->m_failure = std::current_exception();
    }
    // Servos left on are dealt with before any waiter wakes and can get the link.
    if (self->m_link && *self->m_servosLeftOn)
        co_await self->SwitchOffWhatIsLeftOn();
    // Must come before the signals, or a woken Await would take the opening for unfinished and
    // return null.
    self->m_ended = true;
    for (const platform::Event& event : std::exchange(self->m_waiting, {}))
        event.Signal();
}

platform::Task<> ControllerOpening::SwitchOffWhatIsLeftOn()
{
    const auto failure = co_await platform::FailureOf(m_link->SwitchOffEveryChannel(**m_servosLeftOn));
    if (!failure)
    {
        // Cleared only after success, so the channels stay noted for the next opening if this
        // attempt fails.
        m_servosLeftOn->reset();
        co_return;
    }
    // A link does not recover from a pulled cable or a lost reply.
    m_link->Dispose();
    m_link.reset();
    m_failure = failure->Exception();
}

void ControllerOpening::WhenEnded(const platform::Event& event)
{
    // Run signals its waiters once, so a latecomer must be signalled here or it would wait
    // forever.
    if (m_ended)
        event.Signal();
    else
        m_waiting.push_back(event);
}

std::shared_ptr<actuation::Maestro> ControllerOpening::Link() const
{
    if (m_failure)
        std::rethrow_exception(m_failure);
    return m_link;
}

platform::Task<std::shared_ptr<actuation::Maestro>> ControllerOpening::Await(std::shared_ptr<ControllerOpening> opening,
                                                                             platform::Clock& clock,
                                                                             platform::Milliseconds bound)
{
    const platform::Event ended;
    opening->WhenEnded(ended);
    const platform::Timer giveUp = clock.After(bound, [ended] { ended.Signal(); });
    co_await ended;
    // Null here can mean that the bound passed first. The opening goes on regardless, and a later
    // Join can still pick it up.
    co_return opening->Ended() ? opening->Link() : nullptr;
}

// False stands for a failed opening, an expired bound or a failed switching off. The bound covers
// only the wait for the link.
platform::Task<bool> SwitchOffOverNewLink(platform::Machine& machine, OpeningSlot& slot,
                                          std::vector<uint8_t> alsoChannels, platform::Milliseconds bound)
{
    std::shared_ptr<actuation::Maestro> link;
    try
    {
        link = co_await ControllerOpening::Await(ControllerOpening::Join(machine, slot), machine.clock, bound);
    }
    catch (...)
    {
        co_return false;
    }
    if (!link)
        co_return false;
    const auto failure = co_await platform::FailureOf(link->SwitchOffEveryChannel(std::move(alsoChannels)));
    link->Dispose();
    co_return !failure;
}

} // namespace app
