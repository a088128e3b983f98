#include "app/sequences/switch_off.h"

#include "actuation/maestro.h"

#include <utility>

namespace app {

platform::Task<bool> SwitchOffOverNewLink(platform::Machine& machine, std::vector<uint8_t> targeted)
{
    try
    {
        const auto link = co_await actuation::Maestro::CreateMaestroController(machine.serial, machine.clock);
        link->CreateArms(machine.settings);
        co_await link->SwitchOff(std::move(targeted));
        co_return true;
    }
    catch (const std::exception&)
    {
        co_return false;
    }
}

} // namespace app
