/*
 * Collects serial bytes into commands, obeys them and turns runs of targets into motions of the
 * mechanics. Receive takes each complete command through a fixed order: record it, let a planned
 * failure strike, finish the pending motion unless this is another target, and execute it if there
 * is no outage. Targets wait in m_motion until another command or a failure releases them.
 */
#include "sim/controller.h"

#include <utility>

namespace sim {
namespace {

constexpr uint8_t kCommandBit = 0x80;
constexpr uint8_t kSetTarget = 0x84;
constexpr uint8_t kSetSpeed = 0x87;
constexpr uint8_t kSetAcceleration = 0x89;
constexpr uint8_t kGetPosition = 0x90;
constexpr uint8_t kGetMovingState = 0x93;
constexpr uint8_t kGetErrors = 0xA1;
constexpr uint8_t kGoHome = 0xA2;

constexpr uint16_t kProtocolError = 1 << 4;

size_t LengthOf(uint8_t command)
{
    if (command == kSetTarget || command == kSetSpeed || command == kSetAcceleration)
        return 4;
    // An unknown command counts as one byte, so it reaches Execute at once and raises the protocol
    // error there.
    return command == kGetPosition ? 2 : 1;
}

uint16_t ValueOf(const Bytes& command)
{
    // Data bytes carry seven bits each, low part first: 0x70 and 0x2E give 112 + 46 * 128 = 6000,
    // which is 1500 microseconds.
    return static_cast<uint16_t>(command[2] | command[3] << 7);
}

bool MovesServo(const Bytes& command)
{
    return command[0] == kSetTarget && ValueOf(command) != 0;
}

Bytes Word(uint16_t value)
{
    return {static_cast<uint8_t>(value & 0xFF), static_cast<uint8_t>(value >> 8)};
}

} // namespace

Bytes Controller::Receive(std::span<const uint8_t> bytes)
{
    Bytes replies;
    for (const uint8_t byte : bytes)
    {
        // Tested for each byte, because a command earlier in the same portion may have unplugged
        // the device.
        if (!IsPlugged() || !Collect(byte))
            continue;
        const Bytes command = std::exchange(m_partial, {});
        m_commands.push_back(command);
        FollowPlan(command);
        if (command[0] != kSetTarget)
            FinishMotion();
        if (!m_outage)
            for (const uint8_t reply : Execute(command))
                replies.push_back(reply);
    }
    return replies;
}

std::vector<int> Controller::PoweredChannels() const
{
    std::vector<int> channels;
    for (int channel = 0; channel < kChannelCount; ++channel)
        if (m_targets[channel] != 0)
            channels.push_back(channel);
    return channels;
}

void Controller::Fail(Outage outage)
{
    m_outage = outage;
    m_timesUnplugged += outage == Outage::Unplugged;

    // The servos follow the targets that did get through.
    FinishMotion();
}

void Controller::Mend()
{
    m_outage.reset();
    m_plan.reset();
}

/// Tells whether the byte completes a command.
bool Controller::Collect(uint8_t byte)
{
    const bool startsCommand = byte & kCommandBit;
    // A mismatch is either a new command that cuts off an unfinished one and replaces it, or a
    // data byte with no command to belong to, which is ignored.
    if (startsCommand != m_partial.empty())
    {
        m_errors |= kProtocolError;
        m_partial.clear();
        if (!startsCommand)
            return false;
    }
    m_partial.push_back(byte);
    return m_partial.size() == LengthOf(m_partial[0]);
}

void Controller::FollowPlan(const Bytes& command)
{
    // When motions are counted, only the first moving target of a run counts, recognised by
    // m_motion still being empty. With a count of 2, two pass and leave 0, and the third fails
    // before it is executed.
    if (!m_plan || (m_plan->countsMotions && !(MovesServo(command) && m_motion.empty())))
        return;
    if (m_plan->remaining-- == 0)
        Fail(std::exchange(m_plan, std::nullopt)->outage);
}

Bytes Controller::Execute(const Bytes& command)
{
    if (command.size() > 1 && command[1] >= kChannelCount)
    {
        m_errors |= kProtocolError;
        return {};
    }
    switch (command[0])
    {
    case kSetTarget:
        m_targets[command[1]] = ValueOf(command);
        if (MovesServo(command))
            m_motion.push_back({command[1], ValueOf(command) / 4.0});
        return {};
    case kSetSpeed:
    case kSetAcceleration:
        // These servos arrive at once, whatever their limits.
        return {};
    case kGetPosition:
        return Word(m_targets[command[1]]);
    case kGetMovingState:
        return {0};
    case kGetErrors:
        return Word(std::exchange(m_errors, 0));
    case kGoHome:
        m_targets = {};
        return {};
    default:
        m_errors |= kProtocolError;
        return {};
    }
}

void Controller::FinishMotion()
{
    if (m_motion.empty())
        return;
    // The list is emptied before the hook runs, so a hook that leads back here cannot make the
    // same motion twice.
    m_mechanics.Move(std::exchange(m_motion, {}));
    if (onMotion)
        onMotion();
}

} // namespace sim
