/// The arm motions composed: gripping, releasing, turning a face and turning the whole cube.
#pragma once

#include "actuation/maestro.h"
#include "platform/task.h"

namespace app {

using actuation::Maestro;
using platform::Task;

constexpr int kLeftArm = 0;
constexpr int kTopArm = 1;
constexpr int kRightArm = 2;
constexpr int kBottomArm = 3;

/// The two arms that turn the whole cube, and the two that stand back meanwhile.
struct Axis
{
    int leader;   ///< Turns from neutral to right.
    int follower; ///< Turns from right to neutral.
    int sideA;
    int sideB;
};

constexpr Axis kHorizontalAxis{kLeftArm, kRightArm, kTopArm, kBottomArm};
constexpr Axis kVerticalAxis{kBottomArm, kTopArm, kLeftArm, kRightArm};

Task<> MoveAllFar(Maestro& arms);
Task<> OpenArms(Maestro& arms);
Task<> Grip(Maestro& arms);

/// Lets go of the cube and switches the servos off, even after Stop. The switching off is tried whatever else fails.
Task<> Release(Maestro& arms);

/// Takes a gripper that has turned right off the cube, turns it back and grips again.
Task<> ReturnToNeutral(Maestro& arms, int arm);

Task<> TurnCube(Maestro& arms, Axis axis);

/// TurnCube for a follower that already grips in its right position.
Task<> TurnPreTurnedCube(Maestro& arms, Axis axis);

} // namespace app
