/// USB serial devices, found in sysfs and opened as terminals.
#pragma once

#include "platform/clock.h"
#include "platform/serial.h"

#include <filesystem>

namespace platform::linux {

class TtySerialBus final : public SerialBus
{
public:
    /// The clock times the replies. `root` is the folder that holds `sys` and `dev`.
    explicit TtySerialBus(Clock& clock, std::filesystem::path root = "/") : m_clock(clock), m_root(std::move(root)) {}

    /// A device's id is the path of its terminal.
    Task<std::vector<SerialDeviceInfo>> Find(uint16_t vendorId) override;

    /// Fails while another copy of the program has the port open.
    Task<std::unique_ptr<SerialPort>> Open(std::string id) override;

private:
    Clock& m_clock;
    std::filesystem::path m_root;
};

} // namespace platform::linux
