/*
 * Puts a simulated controller behind a pseudo-terminal, and lays out the folders and links by
 * which a USB serial port is found. What the program writes to the port arrives at the master,
 * where Serve passes it to the controller and sends back the reply. A Qt notifier calls Serve, so
 * replies need a running event loop.
 */
#include "support/pty_controller.h"

#include <fcntl.h>

#include <array>
#include <cstdlib>

namespace support {
namespace {

namespace fs = std::filesystem;
using platform::linux::FileDescriptor;
using platform::linux::ThrowSystemError;

void AddUsbTerminal(const fs::path& root, const fs::path& name, const std::string& vendor, const std::string& number)
{
    // The device folder is named by vendor, so both terminals of 1ffb belong to one device and
    // differ in their interface number.
    const fs::path device = root / "sys/devices" / ("usb-" + vendor);
    WriteFile(device / "idVendor", vendor + "\n");
    WriteFile(device / "idProduct", "008a\n");
    WriteFile(device / number / "bInterfaceNumber", number + "\n");

    const fs::path terminal = device / number / "tty" / name;
    fs::create_directories(terminal);
    // The link is resolved from the terminal's own folder, so two steps up lead to the interface.
    fs::create_directory_symlink("../..", terminal / "device");
    fs::create_directory_symlink(terminal, root / "sys/class/tty" / name);
}

} // namespace

PtyController::PtyController(sim::Controller& controller) : m_controller(controller)
{
    fs::create_directories(m_root / "dev");
    fs::create_directories(m_root / "sys/class/tty/console");
    AddUsbTerminal(Root(), "ttyACM0", "1a2b", "00");
    Plug();
}

void PtyController::Plug()
{
    // Clears what an earlier Plug left, since making a link whose name exists would throw. The
    // first time there is nothing to remove, which is no error.
    Unplug();
    m_master = FileDescriptor(::posix_openpt(O_RDWR | O_NOCTTY | O_NONBLOCK | O_CLOEXEC));
    if (!m_master || ::grantpt(m_master.Get()) < 0 || ::unlockpt(m_master.Get()) < 0)
        ThrowSystemError("Cannot make a pseudo-terminal");
    fs::create_symlink(::ptsname(m_master.Get()), CommandPort());
    AddUsbTerminal(Root(), "ttyACM1", "1ffb", "02");
    AddUsbTerminal(Root(), CommandPort().filename(), "1ffb", "00");

    // Without an open slave the master would report a hang-up each time the program closes the port.
    m_slave = FileDescriptor(::open(CommandPort().c_str(), O_RDWR | O_NOCTTY | O_CLOEXEC));
    // Replacing the notifier also ends the old one's connection, so Serve is called once for each
    // signal.
    m_readable.emplace(m_master.Get(), QSocketNotifier::Read);
    QObject::connect(&*m_readable, &QSocketNotifier::activated, [this] { Serve(); });
}

void PtyController::Unplug()
{
    // Serve may call this from within the notifier's own signal, so the notifier is disabled and
    // not destroyed. That comes before closing, so that it does not watch a closed descriptor.
    if (m_readable)
        m_readable->setEnabled(false);
    m_slave.Close();
    m_master.Close();
    for (const char* path : {"dev/ttyACM2", "sys/class/tty/ttyACM1", "sys/class/tty/ttyACM2", "sys/devices/usb-1ffb"})
        fs::remove_all(m_root / path);
}

void PtyController::Send(const sim::Bytes& bytes)
{
    if (!bytes.empty() && ::write(m_master.Get(), bytes.data(), bytes.size()) < 0)
        ThrowSystemError("Cannot write to the pseudo-terminal");
}

void PtyController::Serve()
{
    std::array<uint8_t, 256> bytes;
    const ssize_t count = ::read(m_master.Get(), bytes.data(), bytes.size());
    if (count > 0)
        Send(m_controller.Receive(std::span(bytes).first(static_cast<size_t>(count))));
    // The bytes just received may have made the controller unplug itself.
    if (!m_controller.IsPlugged())
        Unplug();
}

} // namespace support
