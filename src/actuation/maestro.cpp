/*
 * Finds the servo controller on the serial bus, opens its command port and shares one Maestro
 * among all callers. The static reference does not own it: it lives as long as some caller holds
 * it, and a later request after that opens the link anew. The arms are separate from the link and
 * must be read from the settings with CreateArms before Arm can give one out.
 */
#include "actuation/maestro.h"

#include <algorithm>
#include <array>
#include <stdexcept>
#include <utility>

namespace actuation {
namespace {

/// The controller's other interface is a pass-through to its own serial pins.
constexpr int kCommandInterface = 0;

constexpr std::array<std::pair<uint16_t, int>, 4> kModelChannels{{{Maestro::MicroMaestro6ChannelPid, 6},
                                                                  {Maestro::MiniMaestro12Channel, 12},
                                                                  {Maestro::MiniMaestro18Channel, 18},
                                                                  {Maestro::MiniMaestro24Channel, 24}}};

// Takes the first device of this vendor that has the command interface, so with several
// controllers plugged in the order of the bus decides.
Task<platform::SerialDeviceInfo> FindCommandPort(platform::SerialBus& bus)
{
    const auto devices = co_await bus.Find(Maestro::PololuUsbVid);
    const auto device = std::ranges::find(devices, kCommandInterface, &platform::SerialDeviceInfo::usbInterface);
    if (device == devices.end())
        throw NoController();
    co_return *device;
}

Task<std::unique_ptr<platform::SerialPort>> OpenCommandPort(platform::SerialBus& bus, std::string id)
{
    try
    {
        co_return co_await bus.Open(std::move(id));
    }
    catch (...)
    {
        // The cause stays nested inside this error, so a caller can still unwrap why the port did
        // not open.
        std::throw_with_nested(std::runtime_error("Cannot create a serial device interface for the Maestro device."));
    }
}

} // namespace

Task<std::shared_ptr<Maestro>> Maestro::CreateMaestroController(platform::SerialBus& bus, platform::Clock& clock)
{
    if (auto shared = _instance.lock())
        co_return shared;

    // It is shared only once it is open: a link that is still being opened, and may never be, is no one else's.
    std::shared_ptr<Maestro> maestro(new Maestro(clock));
    const platform::SerialDeviceInfo device = co_await FindCommandPort(bus);
    maestro->m_channels = ChannelsOf(device.usbProduct);
    maestro->m_link->Open(co_await OpenCommandPort(bus, device.id));
    _instance = maestro;
    co_return std::move(maestro);
}

// Pairs compare by product id first, so an unknown product gets the channel count of the entry
// with the highest id. A new entry in the table can therefore change this fallback.
int Maestro::ChannelsOf(int productId)
{
    const auto model = std::ranges::find(kModelChannels, productId, &std::pair<uint16_t, int>::first);
    return model != kModelChannels.end() ? model->second : std::ranges::max(kModelChannels).second;
}

void Maestro::Dispose()
{
    // The shared reference is cleared only if it is this object's, so disposing of one Maestro
    // never makes callers lose another. After that, the next request opens a new link.
    m_link->Close();
    if (_instance.lock().get() == this)
        _instance.reset();
}

void Maestro::CreateArms(const platform::SettingsStore& settings)
{
    for (int arm = 0; arm < kArmCount; ++arm)
        m_arrArms[arm] = RoboticArm(arm, settings);
}

// The range is checked before the array is touched. The reference points into this Maestro, so it
// must not outlive it.
const RoboticArm& Maestro::Arm(int number) const
{
    if (number < 0 || number >= kArmCount)
        throw std::out_of_range("There is no arm " + std::to_string(number) + ".");
    if (!m_arrArms[number])
        throw std::logic_error("The arms' calibration has not been read.");
    return *m_arrArms[number];
}

} // namespace actuation
