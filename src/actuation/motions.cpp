// The motions of Maestro. None touches the object after its first wait, by when it may be gone.
#include "actuation/maestro.h"

#include <algorithm>

namespace actuation {

Task<> Maestro::MoveNear(int arm)
{
    return Move(Goals(kNear, {arm}));
}

Task<> Maestro::MoveNear(int arm1, int arm2)
{
    return Move(Goals(kNear, {arm1, arm2}));
}

Task<> Maestro::MoveNear(int arm1, int arm2, int arm3, int arm4)
{
    return Move(Goals(kNear, {arm1, arm2, arm3, arm4}));
}

Task<> Maestro::MoveFar(int arm)
{
    return Move(Goals(kFar, {arm}));
}

Task<> Maestro::MoveFar(int arm1, int arm2)
{
    return Move(Goals(kFar, {arm1, arm2}));
}

Task<> Maestro::MoveFar(int arm1, int arm2, int arm3, int arm4)
{
    return Move(Goals(kFar, {arm1, arm2, arm3, arm4}));
}

Task<> Maestro::TurnNeutral(int arm)
{
    return Move(Goals(kNeutral, {arm}));
}

Task<> Maestro::TurnNeutral()
{
    // All four arms share one Move, so a single settling delay covers them.
    return Move(Goals(kNeutral, {0, 1, 2, 3}));
}

Task<> Maestro::TurnRight(int arm)
{
    return Move(Goals(kRight, {arm}));
}

Task<> Maestro::TurnRightNeutral(int arm1, int arm2)
{
    // One Move carries both goals, so neither servo is sent off before both targets have passed
    // the check in SendTargets.
    return Move({{arm1, kRight}, {arm2, kNeutral}});
}

Task<> Maestro::TurnNeutralRight(int arm1, int arm2)
{
    return Move({{arm1, kNeutral}, {arm2, kRight}});
}

Task<> Maestro::MoveFarIgnoreStop()
{
    // Calls MoveIgnoreStop directly, past the only test of the stop flag in these motions, which
    // is in Move.
    return MoveIgnoreStop(Goals(kFar, {0, 1, 2, 3}));
}

Task<> Maestro::TurnNeutralIgnoreStop()
{
    return MoveIgnoreStop(Goals(kNeutral, {0, 1, 2, 3}));
}

Task<> Maestro::SwitchOff(std::vector<uint8_t> alsoChannels)
{
    std::vector<uint8_t> channels;
    // The four linear servos come before the four turn servos. Arm is used for every number, so
    // this needs the calibration of all four arms.
    for (const auto channel : {&RoboticArm::m_linearServoPin, &RoboticArm::m_turnServoPin})
        for (int arm = 0; arm < kArmCount; ++arm)
            channels.push_back(Arm(arm).*channel);
    // Channels already listed are skipped, so an arm's servo that also counts as targeted is not
    // stopped a second time here.
    for (const std::vector<uint8_t>& others : {m_link->TargetedChannels(), std::move(alsoChannels)})
        for (const uint8_t channel : others)
            if (std::ranges::find(channels, channel) == channels.end())
                channels.push_back(channel);

    // The local copy keeps the link alive through the loop, as the first wait may outlast this
    // object and its m_link. The channel list is complete by now for the same reason.
    const auto link = m_link;
    for (const uint8_t channel : channels)
        co_await link->SetTarget(channel, 0);
}

Task<> Maestro::SwitchOffEveryChannel(std::vector<uint8_t> alsoChannels)
{
    std::vector<uint8_t> channels;
    const auto add = [&channels](uint8_t channel) {
        // A number above 127 is dropped here, because SetTarget would throw on it and end the loop
        // before the remaining channels were stopped.
        if (channel <= ServoLink::kMaxChannel && std::ranges::find(channels, channel) == channels.end())
            channels.push_back(channel);
    };
    // Walks the optionals directly instead of calling Arm, so arms without calibration are simply
    // passed over.
    for (const auto channel : {&RoboticArm::m_linearServoPin, &RoboticArm::m_turnServoPin})
        for (const std::optional<RoboticArm>& arm : m_arrArms)
            if (arm)
                add((*arm).*channel);
    // With six channels and only channel 3 listed so far, the order becomes 3, 0, 1, 2, 4, 5.
    for (int channel = 0; channel < m_channels; ++channel)
        add(static_cast<uint8_t>(channel));
    for (const std::vector<uint8_t>& others : {m_link->TargetedChannels(), std::move(alsoChannels)})
        std::ranges::for_each(others, add);

    const auto link = m_link;
    for (const uint8_t channel : channels)
        co_await link->SetTarget(channel, 0);
}

std::vector<Maestro::Goal> Maestro::Goals(Pose pose, std::initializer_list<int> arms)
{
    std::vector<Goal> goals;
    for (const int arm : arms)
        goals.push_back({arm, pose});
    return goals;
}

std::vector<Task<>> Maestro::SendTargets(const std::vector<Goal>& goals)
{
    // Half a motion would twist or drop the cube, so one badly calibrated servo holds back the others too.
    for (const auto& [arm, pose] : goals)
        if (arm >= 0 && arm < kArmCount)
            ServoLink::CheckTarget(Arm(arm).*pose.channel, Arm(arm).*pose.width);

    std::vector<Task<>> commands;
    // Every command is created before the caller waits for the first, and each entry belongs to
    // the goal at the same index.
    for (const auto& [arm, pose] : goals)
        commands.push_back(m_link->SetTarget(Arm(arm).*pose.channel, Arm(arm).*pose.width));
    return commands;
}

Task<> Maestro::Move(std::vector<Goal> goals)
{
    // The flag is read once, before anything is sent. A skipped motion also skips the settling
    // delay, so it ends at once.
    if (!m_bStop)
        co_await MoveIgnoreStop(std::move(goals));
}

Task<> Maestro::MoveIgnoreStop(std::vector<Goal> goals)
{
    // Taken before the first wait, since m_clock cannot be reached through this object afterwards.
    // The clock itself outlives it.
    platform::Clock& clock = m_clock;
    std::vector<Task<>> commands = SendTargets(goals);
    // The delay starts only when the last command has completed. A command that fails ends the
    // motion here, without the delay.
    for (Task<>& command : commands)
        co_await command;
    co_await clock.Delay(m_delay);
}

} // namespace actuation
