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

    /// Fails while the port is open already, and when the controller is unplugged before the port has opened.
    platform::Task<std::unique_ptr<platform::SerialPort>> Open(std::string id) override;

    bool IsOpen() const { return m_open; }

    /// How long opening the port takes, and each passage of bytes to the controller: a slow controller's answers come
    /// that late. Each opening and each passage takes what this said when it began.
    platform::Milliseconds latency{};

    /// How long finding the controller takes: the attributes of a device that hangs take that long to read.
    platform::Milliseconds lookupTime{};

    /// How much longer opening the port takes: a device that does not answer keeps its opening waiting.
    platform::Milliseconds openingTime{};

    /// The most lookups, and the most openings, that have been under way at once.
    int MostLookupsAtOnce() const { return m_lookups.most; }
    int MostOpeningsAtOnce() const { return m_openings.most; }
    /// Whether a lookup or an opening is under way.
    bool Busy() const { return m_lookups.now > 0 || m_openings.now > 0; }

private:
    class Port;

    struct UnderWay
    {
        int now = 0;
        int most = 0;
    };

    platform::Clock& m_clock;
    Controller& m_controller;
    bool m_open = false;
    UnderWay m_lookups;
    UnderWay m_openings;
};

} // namespace sim
