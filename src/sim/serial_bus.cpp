/*
 * Simulates finding, opening and using the controller's serial ports, with delays on the clock.
 * Sent bytes reach the controller after the latency, and its replies go back through OnReceived. A
 * port remembers the count of unpluggings from when it was opened and is dead once that count
 * differs, even after the controller is mended. m_open admits one port at a time.
 */
#include "sim/serial_bus.h"

#include <algorithm>
#include <deque>
#include <stdexcept>

namespace sim {
namespace {

constexpr const char* kCommandPort = "command";
constexpr const char* kPassThroughPort = "pass-through";

/// Counts one more under way while it lives.
template <typename Count>
class Counted
{
public:
    // The peak is updated together with the count, so two overlapping lookups leave most at 2 or
    // more after both have ended.
    explicit Counted(Count& count) : m_count(count) { m_count.most = std::max(m_count.most, ++m_count.now); }
    ~Counted() { --m_count.now; }
    Counted(const Counted&) = delete;
    Counted& operator=(const Counted&) = delete;

private:
    Count& m_count;
};

} // namespace

class SerialBus::Port final : public platform::SerialPort
{
public:
    explicit Port(SerialBus& bus)
        : SerialPort(bus.m_clock), m_bus(bus), m_timesUnplugged(bus.m_controller.TimesUnplugged())
    {
        m_bus.m_open = true;
    }

    ~Port() override { m_bus.m_open = false; }

private:
    void Transmit(std::span<const uint8_t> bytes) override
    {
        // The bytes are copied because the span need not outlive this call, while delivery comes
        // later.
        const auto deliver = [this, sent = Bytes(bytes.begin(), bytes.end())] { Deliver(sent); };
        m_underWay.push_back(m_bus.m_clock.After(m_bus.latency, deliver));
    }

    void Deliver(const Bytes& bytes)
    {
        m_underWay.pop_front();
        if (IsConnected())
        {
            // The controller's motion hook may well close this port.
            const std::weak_ptr<bool> alive = m_alive;
            const Bytes reply = m_bus.m_controller.Receive(bytes);
            // The token m_alive dies with the port, so once it has expired no member may be
            // touched.
            if (alive.expired())
                return;
            OnReceived(reply);
        }
        // Tested again because the bytes just received may have triggered the outage. Replies from
        // before it are handed over first.
        if (!IsConnected())
            OnBroken(std::make_exception_ptr(std::runtime_error("The serial device was unplugged.")));
    }

    bool IsConnected() const { return m_bus.m_controller.TimesUnplugged() == m_timesUnplugged; }

    SerialBus& m_bus;
    int m_timesUnplugged;
    std::deque<platform::Timer> m_underWay;
    std::shared_ptr<bool> m_alive = std::make_shared<bool>();
};

platform::Task<std::vector<platform::SerialDeviceInfo>> SerialBus::Find(uint16_t vendorId)
{
    {
        const Counted underWay(m_lookups);
        co_await m_clock.Delay(lookupTime);
    }
    std::vector<platform::SerialDeviceInfo> devices;
    if (vendorId == Controller::kVendorId && m_controller.IsPlugged())
        devices = {{kPassThroughPort, 2, Controller::kProductId}, {kCommandPort, 0, Controller::kProductId}};
    co_return devices;
}

platform::Task<std::unique_ptr<platform::SerialPort>> SerialBus::Open(std::string id)
{
    // Taken before the wait, so that an unplugging during it fails the opening even if the device
    // is mended by the end.
    const int timesUnplugged = m_controller.TimesUnplugged();
    {
        const Counted underWay(m_openings);
        co_await m_clock.Delay(latency + openingTime);
    }
    if (m_controller.TimesUnplugged() != timesUnplugged)
        throw std::runtime_error("The serial device was unplugged.");
    if (id != kCommandPort || !m_controller.IsPlugged())
        throw std::runtime_error("There is no controller on the port \"" + id + "\".");
    if (m_open)
        throw std::runtime_error("The serial port is in use.");
    co_return std::make_unique<Port>(*this);
}

} // namespace sim
