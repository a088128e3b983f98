/*
 * Applies servo targets to the grippers and works out what that does to the cube. Move first sets
 * all positions, then compares them with a copy from before, since the targets of one motion act
 * together. TurnCube decides whether a face, the whole cube or nothing turned, and CheckHold
 * whether the cube was still held.
 */
#include "sim/mechanics.h"

#include <cmath>
#include <ostream>

namespace sim {
namespace {

/// How many microseconds a servo may be off and still do its work.
constexpr double kPlay = 10;

constexpr NearGrippers kAllNear{true, true, true, true};

size_t Neighbor(size_t arm)
{
    return (arm + 1) % kArmCount;
}

size_t Opposite(size_t arm)
{
    return (arm + 2) % kArmCount;
}

} // namespace

std::ostream& operator<<(std::ostream& out, const Fault& fault)
{
    constexpr std::array kNames{"jammed", "dropped", "collided", "strayed"};
    return out << kNames[static_cast<size_t>(fault.kind)] << " in motion " << fault.motion;
}

void Mechanics::Move(std::span<const Target> targets)
{
    const Grippers before = m_grippers;
    std::string motion;
    for (const Target& target : targets)
        motion += (motion.empty() ? "" : " ") + Drive(target);
    TurnCube(before);
    CheckHold(before);
    // Must come last: until then the size of m_motions is the index of this motion, which Record
    // stores in its faults.
    m_motions.push_back(std::move(motion));
}

void Mechanics::ClearRecords()
{
    m_motions.clear();
    m_faults.clear();
}

/// Moves the target's servo and says where to.
std::string Mechanics::Drive(Target target)
{
    // For the linear servo of arm 0, 1015 is within 10 of 1010 and gives "far", while 1500 is
    // close to neither 1010 nor 1890, so it strays and the gripper keeps its position.
    const auto drive = [&](const Servo& servo, bool& isActive, const char* rest, const char* active) {
        const bool toRest = std::abs(target.microSeconds - servo.rest) <= kPlay;
        if (!toRest && std::abs(target.microSeconds - servo.active) > kPlay)
        {
            Record(FaultKind::Strayed);
            return "stray";
        }
        isActive = !toRest;
        return toRest ? rest : active;
    };

    for (size_t arm = 0; arm < kArmCount; ++arm)
    {
        const auto& [linear, turn] = kWiring[arm];
        if (target.channel == linear.channel)
            return drive(linear, m_grippers.near[arm], "far", "near") + std::to_string(arm);
        if (target.channel == turn.channel)
            return drive(turn, m_grippers.turned[arm], "neutral", "right") + std::to_string(arm);
    }
    return "unwired";
}

void Mechanics::TurnCube(const Grippers& before)
{
    const auto& [near, turned] = m_grippers;
    std::vector<size_t> turning;
    // A gripper that was far both before and after turns in the air and is left out.
    for (size_t arm = 0; arm < kArmCount; ++arm)
        if (turned[arm] != before.turned[arm] && (near[arm] || before.near[arm]))
            turning.push_back(arm);
    if (turning.empty())
        return;

    const size_t arm = turning.front();
    const int direction = turned[arm] ? 1 : -1;
    const bool steady = near == before.near;
    // Opposite grippers face each other, so they turn the cube the same way only when one goes
    // right as the other goes neutral. Arms 0 and 2 can do this only while 1 and 3 are far.
    const bool asPair = turning.size() == 2 && turning.back() == Opposite(arm) && turned[arm] != turned[Opposite(arm)];
    const bool othersFar = !near[Neighbor(arm)] && !near[Opposite(Neighbor(arm))];

    if (steady && turning.size() == 1 && near == kAllNear)
        m_cube.TurnFace(static_cast<Face>(arm), direction);
    else if (steady && asPair && othersFar)
        m_cube.TurnWhole(static_cast<Face>(arm), direction);
    else
        Record(FaultKind::Jammed);
}

void Mechanics::CheckHold(const Grippers& before)
{
    const auto& [near, turned] = m_grippers;
    // If all grippers were far before, those near now may take hold at once. Otherwise, going from
    // 0 and 2 near to 1 and 3 near leaves no arm that holds, so the cube is dropped.
    const bool wasReleased = before.near == NearGrippers{};

    // The cube falls between two pairs that change places, so a gripper must have been near all through the motion.
    const auto holds = [&](size_t arm) { return m_grippers.near[arm] && (before.near[arm] || wasReleased); };
    bool held = false;
    bool collided = false;
    for (size_t arm = 0; arm < kArmCount; ++arm)
    {
        held |= holds(arm) && holds(Opposite(arm));
        collided |= near[arm] && turned[arm] && near[Neighbor(arm)] && turned[Neighbor(arm)];
    }
    if (!held && !IsReleased())
        Record(FaultKind::Dropped);
    if (collided)
        Record(FaultKind::Collided);
}

} // namespace sim
