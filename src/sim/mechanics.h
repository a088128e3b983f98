/// The four grippers and the cube between them, moved by servo targets alone.
#pragma once

#include "sim/world/face.h"
#include "sim/world/sticker_cube.h"

#include <array>
#include <iosfwd>
#include <span>
#include <string>
#include <vector>

namespace sim {

/// A servo's channel, and the pulse widths in microseconds of its two positions.
struct Servo
{
    int channel;
    int rest;   ///< Far, or neutral.
    int active; ///< Near, or right.
};

struct ArmServos
{
    Servo linear;
    Servo turn;
};

/// No two servos are alike, so a channel or a width taken from the wrong one shows.
constexpr std::array<ArmServos, kArmCount> kWiring{{{{0, 1010, 1890}, {1, 1960, 1160}},
                                                    {{2, 1120, 2010}, {3, 1750, 950}},
                                                    {{6, 2080, 1210}, {7, 1280, 1990}},
                                                    {{10, 1930, 1060}, {11, 1330, 2140}}}};

struct Target
{
    int channel;
    double microSeconds;
};

enum class FaultKind
{
    Jammed,   ///< A near gripper turned when it could turn neither its face nor the cube.
    Dropped,  ///< Some gripper was near, but no opposite pair held the cube.
    Collided, ///< Two neighbours were near and turned.
    Strayed   ///< A servo was sent to neither of its two positions.
};

struct Fault
{
    FaultKind kind;
    size_t motion; ///< Its index among the recorded motions.

    bool operator==(const Fault&) const = default;
};

std::ostream& operator<<(std::ostream& out, const Fault& fault);

/// Starts with all grippers far and neutral. A servo without pulses stays where it is.
class Mechanics
{
public:
    /// Makes one motion. Channels without a servo move nothing.
    void Move(std::span<const Target> targets);

    void Load(const StickerCube& cube) { m_cube = cube; }
    const StickerCube& Cube() const { return m_cube; }

    NearGrippers Near() const { return m_grippers.near; }
    bool IsReleased() const { return m_grippers.near == NearGrippers{}; }

    /// Each motion as its targets in order, a position and an arm each: "far1 far3", "right0 neutral2", "near2".
    const std::vector<std::string>& Motions() const { return m_motions; }
    const std::vector<Fault>& Faults() const { return m_faults; }
    void ClearRecords();

private:
    struct Grippers
    {
        NearGrippers near{};
        std::array<bool, kArmCount> turned{};
    };

    std::string Drive(Target target);
    void TurnCube(const Grippers& before);
    void CheckHold(const Grippers& before);
    void Record(FaultKind kind) { m_faults.push_back({kind, m_motions.size()}); }

    StickerCube m_cube;
    Grippers m_grippers;
    std::vector<std::string> m_motions;
    std::vector<Fault> m_faults;
};

} // namespace sim
