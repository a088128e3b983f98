/// The twelve-photo schedule: two photos of each face, with the cube turned in between.
#pragma once

#include "app/sequences/motions.h"

namespace app {

constexpr int kPhotoCount = 12;

/// Does the camera's share of the schedule. Photos 2k and 2k + 1 show face k.
class Photographer
{
public:
    virtual ~Photographer() = default;

    /// The next face has come to the camera. False ends the schedule there.
    virtual Task<bool> GoOn() { co_return true; }

    /// Two arms are about to make way for this photo.
    virtual void Announce(int /*photo*/) {}

    virtual Task<> Take(int photo) = 0;
};

/// The cube must be gripped, and stays so. After Stop the schedule runs on without a motion.
Task<> PhotographCube(Maestro& arms, Photographer& photographer);

} // namespace app
