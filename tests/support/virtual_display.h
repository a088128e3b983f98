/// An X server of the tests' own, so that a test of the window system passes on a machine where none runs.
#pragma once

#include <sys/types.h>

#include <optional>
#include <string>

namespace support {

/// Xvfb on a display number that was free, for as long as the object lives. Unlike most X servers it does not reset
/// when its last client leaves, and so never turns a client away while it does.
class VirtualDisplay
{
public:
    /// Throws where Xvfb cannot be started, or does not answer within ten seconds. A server with a limit of clients
    /// (64 at least) turns away those past it, the server itself counted as one.
    explicit VirtualDisplay(std::optional<int> maxClients = std::nullopt);
    ~VirtualDisplay();
    VirtualDisplay(const VirtualDisplay&) = delete;
    VirtualDisplay& operator=(const VirtualDisplay&) = delete;

    /// As DISPLAY names it, such as ":1".
    const std::string& Name() const { return m_name; }

private:
    pid_t m_server = -1;
    std::string m_name;
};

} // namespace support
