/*
 * Turns servo commands into bytes, sends them through the serial port and reads the replies. Set
 * and GoHome go through Change, which writes the command and then fetches the controller's error
 * word; the two getters go through Query alone and leave that word as it was. Encode checks the
 * arguments before any byte is sent, and the public commands wrap whatever fails beneath them in a
 * message of their own.
 */
#include "actuation/servo_link.h"

#include "platform/settings_store.h"

#include <cmath>
#include <stdexcept>

namespace actuation {
namespace {

using Bytes = std::vector<uint8_t>;
using Command = ServoLink::Command;

// Only a command byte has its top bit set, so a value travels as two bytes of seven bits.
constexpr int kDataBits = 7;
constexpr int kDataMask = (1 << kDataBits) - 1;
constexpr int kMaxValue = (1 << 2 * kDataBits) - 1;
constexpr int kQuartersPerMicrosecond = 4;
// 16383 / 4 is 4095 in whole microseconds; 4096 would need 16384 units, one more than fourteen
// bits hold.
static_assert(ServoLink::kMaxPulseWidth == kMaxValue / kQuartersPerMicrosecond);

Bytes Encode(Command command)
{
    return {static_cast<uint8_t>(command)};
}

Bytes Encode(Command command, uint8_t servo)
{
    if (servo > ServoLink::kMaxChannel)
        throw std::out_of_range("The controller has no such channel.");
    return {static_cast<uint8_t>(command), servo};
}

// The value goes out low seven bits first. A target of 1500.7 is cut to 1500, becomes 6000 units,
// and travels as 112 and 46, since 46 * 128 + 112 = 6000.
Bytes Encode(Command command, uint8_t servo, double value)
{
    const double units = std::trunc(value) * (command == Command::SetTarget ? kQuartersPerMicrosecond : 1);
    // Tests the value before truncation, so -0.5 is refused although it would truncate to zero.
    // The negated form refuses NaN too, for which every comparison is false.
    if (!(value >= 0 && units <= kMaxValue))
        throw std::out_of_range("The controller cannot take that value.");

    Bytes bytes = Encode(command, servo);
    bytes.push_back(static_cast<uint8_t>(static_cast<int>(units) & kDataMask));
    bytes.push_back(static_cast<uint8_t>(static_cast<int>(units) >> kDataBits));
    return bytes;
}

/// To be called while the cause is being handled.
[[noreturn]] void Fail(const std::string& message)
{
    std::throw_with_nested(std::runtime_error(message));
}

[[noreturn]] void FailToSet(Command command, uint8_t servo, double value)
{
    const char* start = command == Command::SetTarget  ? "Failed to set target of servo "
                        : command == Command::SetSpeed ? "Failed to set speed of servo "
                                                       : "Failed to set acceleration of servo ";
    // A negative value is shown untruncated; otherwise a refused -0.5 would be reported as zero.
    const std::string number = platform::ToText(value < 0 ? value : std::trunc(value));
    Fail(start + std::to_string(servo) + " to " + number + ".");
}

} // namespace

void ServoLink::CheckTarget(uint8_t servo, double microSeconds)
{
    try
    {
        // The bytes are discarded; only the checks in Encode matter here.
        Encode(Command::SetTarget, servo, microSeconds);
    }
    catch (...)
    {
        FailToSet(Command::SetTarget, servo, microSeconds);
    }
}

Task<> ServoLink::SetTarget(uint8_t servo, double microSeconds)
{
    return Set(Command::SetTarget, servo, microSeconds);
}

Task<> ServoLink::SetSpeed(uint8_t servo, uint16_t speed)
{
    return Set(Command::SetSpeed, servo, speed);
}

Task<> ServoLink::SetAcceleration(uint8_t servo, uint16_t acceleration)
{
    return Set(Command::SetAcceleration, servo, acceleration);
}

Task<uint16_t> ServoLink::GetPosition(uint8_t servo)
{
    try
    {
        // Query touches no member after its wait, so unlike Change this needs no hold on the link.
        co_return co_await Query(Encode(Command::GetPosition, servo), 2);
    }
    catch (...)
    {
        Fail("Failed to get position of servo " + std::to_string(servo) + ".");
    }
}

Task<bool> ServoLink::AnyServosMoving()
{
    try
    {
        co_return co_await Query(Encode(Command::GetMovingState), 1) == 1;
    }
    catch (...)
    {
        Fail("Failed to get moving state of servos.");
    }
}

Task<> ServoLink::GoHome()
{
    try
    {
        co_await Change(Encode(Command::GoHome));
    }
    catch (...)
    {
        Fail("Failed to gp home.");
    }
}

std::vector<uint8_t> ServoLink::TargetedChannels() const
{
    std::vector<uint8_t> channels;
    for (int channel = 0; channel <= kMaxChannel; ++channel)
        if (m_targeted.test(channel))
            channels.push_back(static_cast<uint8_t>(channel));
    return channels;
}

platform::SerialPort& ServoLink::Port()
{
    // Checked at each use, because the link may be closed between two steps of one command.
    if (!_serialDevice)
        throw std::runtime_error(kClosed);
    return *_serialDevice;
}

Task<> ServoLink::Set(Command command, uint8_t servo, double value)
{
    try
    {
        Bytes bytes = Encode(command, servo, value);
        // Marked after Encode, so a refused channel is never recorded, and before the write, so a
        // channel whose write fails still counts as targeted. A later target of 0 does not clear
        // the mark.
        if (command == Command::SetTarget && value != 0)
            m_targeted.set(servo);
        co_await Change(std::move(bytes));
    }
    catch (...)
    {
        FailToSet(command, servo, value);
    }
}

Task<> ServoLink::Change(Bytes command)
{
    // Holds the link until the error word is stored: GetPololuErrors writes m_lastError after its
    // wait, when the owner may have dropped the link.
    const auto keepAlive = shared_from_this();
    co_await Port().Write(std::move(command));
    co_await GetPololuErrors();
}

Task<uint16_t> ServoLink::Query(Bytes command, size_t replyLength)
{
    const Bytes reply = co_await Port().Ask(std::move(command), replyLength);
    // Replies come low byte first: 112 and 23 give 112 + 256 * 23 = 6000.
    co_return static_cast<uint16_t>(reply[0] + (replyLength > 1 ? 256 * reply[1] : 0));
}

Task<> ServoLink::GetPololuErrors()
{
    m_lastError = co_await Query(Encode(Command::GetErrors), 2);
}

} // namespace actuation
