/// USB serial devices that answer requests, one after the other.
#pragma once

#include "platform/clock.h"
#include "platform/task.h"

#include <cstdint>
#include <deque>
#include <exception>
#include <memory>
#include <span>
#include <string>
#include <vector>

namespace platform {

/// An open port; destroying it closes it and fails the requests that still wait. Operations may overlap: each sends its
/// bytes as one unit when it is called, and ends later, from the clock. A subclass carries the bytes.
class SerialPort
{
public:
    static constexpr Milliseconds kReplyTimeout{1000};

    virtual ~SerialPort();
    SerialPort(const SerialPort&) = delete;
    SerialPort& operator=(const SerialPort&) = delete;

    Task<> Write(std::vector<uint8_t> bytes);

    /// Writes the request and gives its reply. Replies carry no mark but their order, so once one has timed out no
    /// later reply can be told apart from it: the port counts as broken, and has to be opened anew.
    Task<std::vector<uint8_t>> Ask(std::vector<uint8_t> request, size_t replyLength);

protected:
    explicit SerialPort(Clock& clock) : m_clock(clock) {}

    /// Must not block. Calls OnBroken when the bytes cannot be sent.
    virtual void Transmit(std::span<const uint8_t> bytes) = 0;

    /// Bytes that nobody has asked for are dropped.
    void OnReceived(std::span<const uint8_t> bytes);

    /// Fails the waiting requests and all later operations.
    void OnBroken(std::exception_ptr cause);

private:
    struct Reply;

    void Send(std::span<const uint8_t> bytes);

    Clock& m_clock;
    std::deque<std::shared_ptr<Reply>> m_owed;
    std::exception_ptr m_broken;
};

struct SerialDeviceInfo
{
    std::string id;
    int usbInterface = 0;
    int usbProduct = 0; ///< The USB product id, which tells a device's model; 0 when it cannot be read.
};

class SerialBus
{
public:
    virtual ~SerialBus() = default;

    /// The ports of all attached USB devices of that vendor.
    virtual Task<std::vector<SerialDeviceInfo>> Find(uint16_t vendorId) = 0;

    /// Opens the port for raw bytes with 8 data bits, no parity and one stop bit. The bus must outlive the port.
    virtual Task<std::unique_ptr<SerialPort>> Open(std::string id) = 0;
};

} // namespace platform
