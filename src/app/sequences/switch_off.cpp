#include "app/sequences/switch_off.h"

#include "actuation/maestro.h"
#include "platform/failure.h"

#include <stdexcept>
#include <utility>

namespace app {

platform::Task<> SwitchOffEveryChannel(platform::Machine& machine, std::vector<uint8_t> alsoChannels)
{
    const auto opened = co_await platform::WithinBound(
        machine.clock, kLinkOpening, actuation::Maestro::CreateMaestroController(machine.serial, machine.clock));
    if (!opened)
        throw std::runtime_error(kLinkNotOpened);
    actuation::Maestro& link = **opened;
    const auto failure = co_await platform::FailureOf(link.SwitchOffEveryChannel(std::move(alsoChannels)));
    link.Dispose();
    if (failure)
        failure->Rethrow();
}

platform::Task<bool> SwitchOffOverNewLink(platform::Machine& machine, std::vector<uint8_t> targeted)
{
    co_return !co_await platform::FailureOf(SwitchOffEveryChannel(machine, std::move(targeted)));
}

} // namespace app
