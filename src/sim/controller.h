/// The twelve-channel servo controller, at the level of its serial bytes.
#pragma once

#include "sim/mechanics.h"

#include <array>
#include <cstdint>
#include <functional>
#include <optional>
#include <span>
#include <vector>

namespace sim {

using Bytes = std::vector<uint8_t>;

enum class Outage
{
    Silent,   ///< It takes bytes, but neither obeys nor answers.
    Unplugged ///< It is not found, and a port that was open stays dead.
};

/// Targets that arrive with no other command between them are one motion, made when the next other command arrives.
/// A target of 0 stops a channel's pulses and is part of no motion.
class Controller
{
public:
    static constexpr uint16_t kVendorId = 0x1FFB;
    static constexpr uint16_t kProductId = 0x008A;
    static constexpr int kChannelCount = 12;

    explicit Controller(Mechanics& mechanics) : m_mechanics(mechanics) {}

    /// Takes bytes in any portions and gives the replies to the commands that they complete.
    Bytes Receive(std::span<const uint8_t> bytes);

    /// Whether any channel sends pulses.
    bool IsPowered() const { return m_targets != decltype(m_targets){}; }

    /// The channels that send pulses, in ascending order.
    std::vector<int> PoweredChannels() const;
    bool IsPlugged() const { return m_outage != Outage::Unplugged; }
    int TimesUnplugged() const { return m_timesUnplugged; }

    /// Every complete command that has arrived, obeyed or not.
    const std::vector<Bytes>& Commands() const { return m_commands; }
    void ClearRecords() { m_commands.clear(); }

    void Fail(Outage outage);

    /// Serves that many more commands, the requests for the error word included, and fails when the next arrives.
    void FailAfterCommands(Outage outage, int count) { m_plan = {outage, count, false}; }

    /// Makes that many more motions and fails when the next begins.
    void FailAfterMotions(Outage outage, int count) { m_plan = {outage, count, true}; }

    /// Ends the outage, and calls off one that is planned.
    void Mend();

    /// Sets bits of the error word, which reading it clears.
    void RaiseErrors(uint16_t bits) { m_errors |= bits; }

    /// Called after each motion, before the program hears of it.
    std::function<void()> onMotion;

private:
    struct Plan
    {
        Outage outage;
        int remaining;
        bool countsMotions;
    };

    bool Collect(uint8_t byte);
    void FollowPlan(const Bytes& command);
    Bytes Execute(const Bytes& command);
    void FinishMotion();

    Mechanics& m_mechanics;
    std::array<uint16_t, kChannelCount> m_targets{}; ///< In quarters of a microsecond.
    uint16_t m_errors = 0;
    Bytes m_partial;
    std::vector<Target> m_motion;
    std::vector<Bytes> m_commands;
    std::optional<Outage> m_outage;
    std::optional<Plan> m_plan;
    int m_timesUnplugged = 0;
};

} // namespace sim
