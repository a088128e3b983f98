/// The USB cable to the simulated controller.
#pragma once

#include "platform/clock.h"
#include "platform/serial.h"
#include "sim/controller.h"

namespace sim {

/// Offers the controller's two ports, of which only interface 0 takes commands. Bytes travel through the clock, and
/// take no time unless the controller is made slow.
class SerialBus final : public platform::SerialBus
{
public:
    SerialBus(platform::Clock& clock, Controller& controller) : m_clock(clock), m_controller(controller) {}

    platform::Task<std::vector<platform::SerialDeviceInfo>> Find(uint16_t vendorId) override;

    /// Fails while the port is open already.
    platform::Task<std::unique_ptr<platform::SerialPort>> Open(std::string id) override;

    bool IsOpen() const { return m_open; }

    /// How long opening the port takes, and each passage of bytes to the controller: a slow controller's answers come
    /// that late.
    platform::Milliseconds latency{};

private:
    class Port;

    platform::Clock& m_clock;
    Controller& m_controller;
    bool m_open = false;
};

} // namespace sim
