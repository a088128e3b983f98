/*
 * Builds whole motions from single moves and turns, each awaited before the next. A gripper that
 * turns alone is first drawn far, so that it does not take the cube with it.
 */
#include "app/sequences/motions.h"

#include "platform/failure.h"

namespace app {
namespace {

Task<> LetGo(Maestro& arms)
{
    co_await arms.MoveFarIgnoreStop();
    co_await arms.TurnNeutralIgnoreStop();
}

Task<> PreTurn(Maestro& arms, int arm)
{
    co_await arms.MoveFar(arm);
    co_await arms.TurnRight(arm);
    co_await arms.MoveNear(arm);
}

} // namespace

Task<> MoveAllFar(Maestro& arms)
{
    return arms.MoveFar(kLeftArm, kTopArm, kRightArm, kBottomArm);
}

Task<> OpenArms(Maestro& arms)
{
    co_await MoveAllFar(arms);
    co_await arms.TurnNeutral();
}

Task<> Grip(Maestro& arms)
{
    co_await OpenArms(arms);
    co_await arms.MoveNear(kLeftArm, kTopArm, kRightArm, kBottomArm);
}

Task<> Release(Maestro& arms)
{
    // The failure is kept instead of thrown so that SwitchOff still runs. A second failure there
    // is dropped, and the caller gets the first.
    const auto failure = co_await platform::FailureOf(LetGo(arms));
    if (failure)
    {
        co_await platform::FailureOf(arms.SwitchOff());
        failure->Rethrow();
    }
    co_await arms.SwitchOff();
}

Task<> ReturnToNeutral(Maestro& arms, int arm)
{
    co_await arms.MoveFar(arm);
    co_await arms.TurnNeutral(arm);
    co_await arms.MoveNear(arm);
}

Task<> TurnCube(Maestro& arms, Axis axis)
{
    co_await PreTurn(arms, axis.follower);
    co_await TurnPreTurnedCube(arms, axis);
}

Task<> TurnPreTurnedCube(Maestro& arms, Axis axis)
{
    co_await arms.MoveFar(axis.sideA, axis.sideB);
    co_await arms.TurnRightNeutral(axis.leader, axis.follower);
    // The side arms must grip again before the leader lets go to turn back, or the follower alone
    // would hold the cube.
    co_await arms.MoveNear(axis.sideA, axis.sideB);
    co_await ReturnToNeutral(arms, axis.leader);
}

} // namespace app
