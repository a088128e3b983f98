#include "app/sequences/photo_schedule.h"

#include <array>

namespace app {
namespace {

/// How a face is brought to the camera from the one before it.
struct Approach
{
    Axis axis;
    int quarterTurns;
};

constexpr std::array<Approach, kPhotoCount / 2> kApproaches{{
    {kHorizontalAxis, 0},
    {kHorizontalAxis, 1},
    {kHorizontalAxis, 1},
    {kHorizontalAxis, 1},
    {kVerticalAxis, 1},
    {kVerticalAxis, 2},
}};

/// A gripper hides the middle sticker of its side, so each photo is taken with two opposite arms drawn back.
Task<> PhotographWithout(Maestro& arms, int armA, int armB, Photographer& photographer, int photo)
{
    photographer.Announce(photo);
    co_await arms.MoveFar(armA, armB);
    co_await photographer.Take(photo);
    co_await arms.MoveNear(armA, armB);
}

} // namespace

Task<> PhotographCube(Maestro& arms, Photographer& photographer)
{
    int photo = 0;
    for (const Approach& approach : kApproaches)
    {
        for (int turn = 0; turn < approach.quarterTurns; ++turn)
            co_await TurnCube(arms, approach.axis);
        const bool goOn = co_await photographer.GoOn();
        if (!goOn)
            co_return;
        co_await PhotographWithout(arms, kTopArm, kBottomArm, photographer, photo++);
        co_await PhotographWithout(arms, kLeftArm, kRightArm, photographer, photo++);
    }
}

} // namespace app
