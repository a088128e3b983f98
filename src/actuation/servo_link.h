/// The servo controller's compact serial protocol.
#pragma once

#include "platform/serial.h"
#include "platform/task.h"

#include <bitset>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace actuation {

using platform::Task;

/// Commands may overlap, and the link may be dropped while they are under way. A command that fails throws a
/// std::runtime_error with its own message and the cause nested in it. One whose arguments do not fit sends nothing.
class ServoLink : public std::enable_shared_from_this<ServoLink>
{
public:
    enum class Command : uint8_t
    {
        SetTarget = 0x84,
        SetSpeed = 0x87,
        SetAcceleration = 0x89,
        GetPosition = 0x90,
        GetMovingState = 0x93,
        GetErrors = 0xA1,
        GoHome = 0xA2
    };

    /// The bit numbers of the error word.
    enum class uscError : uint8_t
    {
        ERROR_SERIAL_SIGNAL,
        ERROR_SERIAL_OVERRUN,
        ERROR_SERIAL_BUFFER_FULL,
        ERROR_SERIAL_CRC,
        ERROR_SERIAL_PROTOCOL,
        ERROR_SERIAL_TIMEOUT,
        ERROR_SCRIPT_STACK,
        ERROR_SCRIPT_CALL_STACK,
        ERROR_SCRIPT_PROGRAM_COUNTER
    };

    /// What a command on a closed link fails with, beneath its own message.
    static constexpr const char* kClosed = "The link to the servo controller is closed.";

    static constexpr int kMaxChannel = 127;
    static constexpr int kMaxPulseWidth = 4095;

    void Open(std::unique_ptr<platform::SerialPort> port)
    {
        _serialDevice = std::move(port);
        m_targeted.reset();
    }
    void Close() { _serialDevice.reset(); }

    /// Throws what SetTarget would fail with if it refuses these arguments.
    static void CheckTarget(uint8_t servo, double microSeconds);

    /// The fraction of a microsecond is dropped.
    Task<> SetTarget(uint8_t servo, double microSeconds);
    Task<> SetSpeed(uint8_t servo, uint16_t speed);
    Task<> SetAcceleration(uint8_t servo, uint16_t acceleration);
    Task<uint16_t> GetPosition(uint8_t servo);
    Task<bool> AnyServosMoving();
    Task<> GoHome();

    uint16_t LastError() const { return m_lastError; }

    /// The channels that have been sent a target other than 0 since the link was opened, in ascending order.
    std::vector<uint8_t> TargetedChannels() const;

private:
    platform::SerialPort& Port();
    Task<> Set(Command command, uint8_t servo, double value);
    Task<> Change(std::vector<uint8_t> command);
    Task<uint16_t> Query(std::vector<uint8_t> command, size_t replyLength);
    Task<> GetPololuErrors();

    std::unique_ptr<platform::SerialPort> _serialDevice;
    uint16_t m_lastError = 0;
    std::bitset<kMaxChannel + 1> m_targeted;
};

} // namespace actuation
