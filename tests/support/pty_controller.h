/// A simulated controller that the real serial code can find and open.
#pragma once

#include "platform/linux/file_descriptor.h"
#include "sim/controller.h"
#include "support/files.h"

#include <QSocketNotifier>

#include <filesystem>
#include <optional>

namespace support {

/// Joins the controller to a pseudo-terminal, and lists that among other terminals in a made-up `sys` and `dev`.
/// Use it with `TtySerialBus(realClock, pty.Root())`: a virtual clock would time out replies that are on their way.
class PtyController
{
public:
    explicit PtyController(sim::Controller& controller);

    const std::filesystem::path& Root() const { return m_root.Path(); }
    std::filesystem::path CommandPort() const { return m_root / "dev/ttyACM2"; }

    /// Hangs up and leaves the tree, as it does by itself when the controller turns out to be unplugged.
    void Unplug();
    void Plug();

    /// Sends bytes as if they came from the controller.
    void Send(const sim::Bytes& bytes);

private:
    void Serve();

    sim::Controller& m_controller;
    TempFolder m_root;
    platform::linux::FileDescriptor m_master;
    platform::linux::FileDescriptor m_slave;
    std::optional<QSocketNotifier> m_readable;
};

} // namespace support
