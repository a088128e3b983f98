/*
 * Finds the USB serial terminals of one vendor in sysfs and opens one of them as a raw,
 * non-blocking port. The search and the opening are handed to RunOnWorker, while an open port is
 * driven by two socket notifiers on its descriptor. Outgoing bytes join a queue that is written at
 * once as far as the terminal takes them, and further whenever it is writable again. Incoming
 * bytes go to SerialPort, which deals them out to the replies it owes. A lasting error on either
 * path ends in Break.
 */
#include "platform/linux/tty_serial_bus.h"

#include "platform/linux/file_descriptor.h"
#include "platform/linux/sysfs.h"
#include "platform/worker.h"

#include <QSocketNotifier>

#include <fcntl.h>
#include <sys/file.h>
#include <termios.h>

#include <algorithm>
#include <array>
#include <charconv>

namespace platform::linux {
namespace {

namespace fs = std::filesystem;

// Parsing stops at the first character that is no hex digit, so a line end after the number does
// no harm: "0a\n" gives 10. Text that does not begin with a digit, such as an empty one, gives
// nothing.
std::optional<int> ReadHexAttribute(const fs::path& file)
{
    const std::string text = ReadAttribute(file);
    int number = 0;
    if (std::from_chars(text.data(), text.data() + text.size(), number, 16).ec != std::errc())
        return std::nullopt;
    return number;
}

std::vector<SerialDeviceInfo> FindTerminals(const fs::path& root, uint16_t vendorId)
{
    std::vector<SerialDeviceInfo> devices;
    const fs::path terminals = root / "sys/class/tty";
    // Iterating over a folder that does not exist would throw; here it just means that there are
    // no devices.
    if (!fs::exists(terminals))
        return devices;

    for (const fs::path& terminal : fs::directory_iterator(terminals))
    {
        // `device` is a link to the USB interface, whose parent is the USB device.
        const auto usbInterface = ReadHexAttribute(terminal / "device/bInterfaceNumber");
        // An empty optional equals no number, so a terminal without a vendor is passed over like
        // one of another vendor. A missing product, by contrast, is listed as 0.
        if (usbInterface && ReadHexAttribute(terminal / "device/../idVendor") == vendorId)
            devices.push_back({root / "dev" / terminal.filename(), *usbInterface,
                               ReadHexAttribute(terminal / "device/../idProduct").value_or(0)});
    }
    // A folder is iterated in no particular order. This order is that of the text, so ttyUSB10
    // comes before ttyUSB2.
    std::ranges::sort(devices, {}, &SerialDeviceInfo::id);
    return devices;
}

FileDescriptor OpenTerminal(const std::string& path)
{
    const std::string what = "Cannot open " + path;
    // O_NOCTTY keeps the terminal from becoming the program's controlling one, and O_NONBLOCK
    // keeps the opening from waiting for a carrier and later reads and writes from blocking. The
    // lock is requested with LOCK_NB, so a port in use fails at once.
    FileDescriptor terminal(::open(path.c_str(), O_RDWR | O_NOCTTY | O_NONBLOCK | O_CLOEXEC));
    termios mode{};
    if (!terminal || ::flock(terminal.Get(), LOCK_EX | LOCK_NB) < 0 || ::tcgetattr(terminal.Get(), &mode) < 0)
        ThrowSystemError(what);

    // Raw mode brings 8 data bits and no parity with it.
    ::cfmakeraw(&mode);
    // One stop bit; CLOCAL ignores the modem lines, and without CREAD nothing would be received.
    // The speed stays as it was found.
    mode.c_cflag = (mode.c_cflag & ~CSTOPB) | CLOCAL | CREAD;
    // cfmakeraw leaves this flag alone. With it set, the terminal could slip its own stop and
    // start characters in among the bytes sent.
    mode.c_iflag &= ~IXOFF;

    // What is waiting to be read answers the requests of an earlier opening.
    if (::tcsetattr(terminal.Get(), TCSANOW, &mode) < 0 || ::tcflush(terminal.Get(), TCIFLUSH) < 0)
        ThrowSystemError(what);
    return terminal;
}

class TtyPort final : public SerialPort
{
public:
    TtyPort(Clock& clock, FileDescriptor terminal) : SerialPort(clock), m_terminal(std::move(terminal))
    {
        // A notifier starts enabled, and an idle terminal is writable nearly all the time, so this
        // one would fire without end. WriteUnsent turns it on while bytes are left over.
        m_writable.setEnabled(false);
        QObject::connect(&m_readable, &QSocketNotifier::activated, [this] { ReadArrived(); });
        QObject::connect(&m_writable, &QSocketNotifier::activated, [this] { WriteUnsent(); });
    }

    /// Closing waits up to half a minute for bytes that a hung device has not taken, unless they are dropped first.
    ~TtyPort() override { ::tcflush(m_terminal.Get(), TCOFLUSH); }

private:
    // New bytes go behind those still waiting, which keeps their order. The write may call Break
    // before this returns, which is why SerialPort::Send looks at its failure again afterwards.
    void Transmit(std::span<const uint8_t> bytes) override
    {
        m_unsent.insert(m_unsent.end(), bytes.begin(), bytes.end());
        WriteUnsent();
    }

    void WriteUnsent()
    {
        const ssize_t count = ::write(m_terminal.Get(), m_unsent.data(), m_unsent.size());
        if (count < 0 && !IsTemporary(errno))
            return Break(errno);
        // A temporary error gives -1, which counts as nothing written. If 4 of 10 bytes are taken,
        // 6 stay queued and the notifier is on until they have gone.
        m_unsent.erase(m_unsent.begin(), m_unsent.begin() + std::max<ssize_t>(count, 0));
        m_writable.setEnabled(!m_unsent.empty());
    }

    // Takes up to 64 bytes a call; if more are waiting, the notifier fires again. With nothing to
    // read the call fails with EAGAIN, so a count of 0 means that the terminal has hung up, and is
    // reported as ENODEV.
    void ReadArrived()
    {
        std::array<uint8_t, 64> bytes;
        const ssize_t count = ::read(m_terminal.Get(), bytes.data(), bytes.size());
        if (count > 0)
            OnReceived(std::span(bytes).first(static_cast<size_t>(count)));
        else if (count == 0)
            Break(ENODEV);
        else if (!IsTemporary(errno))
            Break(errno);
    }

    static bool IsTemporary(int error) { return error == EAGAIN || error == EINTR; }

    // The notifiers go off first, since a failed descriptor can stay ready and would fire again
    // and again. OnBroken then fails the replies still owed, and later sends throw the same error.
    void Break(int error)
    {
        m_readable.setEnabled(false);
        m_writable.setEnabled(false);
        OnBroken(std::make_exception_ptr(std::system_error(error, std::generic_category(), "The serial port failed")));
    }

    // Declared before the notifiers, which take its descriptor when they are built and are
    // destroyed before it closes.
    FileDescriptor m_terminal;
    QSocketNotifier m_readable{m_terminal.Get(), QSocketNotifier::Read};
    QSocketNotifier m_writable{m_terminal.Get(), QSocketNotifier::Write};
    std::vector<uint8_t> m_unsent;
};

} // namespace

Task<std::vector<SerialDeviceInfo>> TtySerialBus::Find(uint16_t vendorId)
{
    return RunOnWorker([root = m_root, vendorId] { return FindTerminals(root, vendorId); });
}

Task<std::unique_ptr<SerialPort>> TtySerialBus::Open(std::string id)
{
    // Opening talks to the device, and takes seconds when that does not answer.
    FileDescriptor terminal = co_await RunOnWorker([&id] { return OpenTerminal(id); });
    // Built here and not in the worker's function, because a QSocketNotifier belongs to the thread
    // that creates it.
    co_return std::make_unique<TtyPort>(m_clock, std::move(terminal));
}

} // namespace platform::linux
