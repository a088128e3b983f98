/// The camera that looks at the simulated cube.
#pragma once

#include "platform/camera.h"
#include "platform/clock.h"
#include "sim/mechanics.h"
#include "sim/world/painter.h"

#include <optional>

namespace sim {

/// Every listed camera sees the front face and the grippers as they are when its warm-up ends.
class Cameras final : public platform::Cameras
{
public:
    Cameras(platform::Clock& clock, const Mechanics& mechanics) : m_clock(clock), m_mechanics(mechanics) {}

    platform::Task<std::vector<platform::CameraInfo>> List() override;

    /// Fails while a camera is open already.
    platform::Task<std::unique_ptr<platform::Camera>> Open(std::string id) override;

    /// Takes that many more photos, and then fails until it is mended.
    void FailAfterPhotos(int count) { m_photosLeft = count; }
    void Mend() { m_photosLeft.reset(); }

    /// The id of the camera that is open.
    const std::optional<std::string>& Opened() const { return m_opened; }
    int PhotoCount() const { return m_photoCount; }
    platform::Milliseconds LastWarmUp() const { return m_lastWarmUp; }

    std::vector<platform::CameraInfo> attached{{"simulated", "Simulated camera"}}; ///< The first is the default.
    Conditions conditions;                                                         ///< Each photo has its own noise.
    CameraSetup setup;

private:
    class Camera;

    platform::Task<platform::Frame> Capture(platform::Milliseconds warmUp);

    platform::Clock& m_clock;
    const Mechanics& m_mechanics;
    std::optional<std::string> m_opened;
    std::optional<int> m_photosLeft;
    int m_photoCount = 0;
    platform::Milliseconds m_lastWarmUp{};
};

} // namespace sim
