/*
 * Lists, opens and photographs through simulated cameras, with the waits done on the shared clock.
 * The opened id acts as a lock: Open sets it and destroying the camera clears it. A photo is
 * painted from the state of the mechanics after the warm-up, not from when it was asked for.
 */
#include "sim/cameras.h"

#include <algorithm>
#include <stdexcept>

namespace sim {

class Cameras::Camera final : public platform::Camera
{
public:
    explicit Camera(Cameras& cameras) : m_cameras(cameras) {}
    ~Camera() override { m_cameras.m_opened.reset(); }

    platform::Task<platform::Frame> Capture(platform::Milliseconds warmUp) override
    {
        return m_cameras.Capture(warmUp);
    }

private:
    Cameras& m_cameras;
};

platform::Task<std::vector<platform::CameraInfo>> Cameras::List()
{
    co_await m_clock.Delay(platform::Milliseconds::zero());
    co_return std::vector(attached);
}

platform::Task<std::unique_ptr<platform::Camera>> Cameras::Open(std::string id)
{
    co_await m_clock.Delay(platform::Milliseconds::zero());
    const auto camera = id.empty() ? attached.begin() : std::ranges::find(attached, id, &platform::CameraInfo::id);
    if (camera == attached.end())
        throw std::runtime_error("No camera was found.");
    // Nothing is awaited between this test and the assignment, so of two overlapping calls the
    // later one finds the camera taken.
    if (m_opened)
        throw std::runtime_error("The camera is in use.");
    m_opened = camera->id;
    co_return std::make_unique<Camera>(*this);
}

platform::Task<platform::Frame> Cameras::Capture(platform::Milliseconds warmUp)
{
    m_lastWarmUp = warmUp;
    co_await m_clock.Delay(warmUp);
    // With no failure planned the optional is empty, which is unequal to 0. After
    // FailAfterPhotos(2), two photos bring it to 0, and further ones fail until Mend.
    if (m_photosLeft == 0)
        throw std::runtime_error("The camera gave no picture.");
    if (m_photosLeft)
        --*m_photosLeft;

    Conditions now = conditions;
    now.noiseSeed += static_cast<uint64_t>(m_photoCount++);
    platform::Frame frame{setup.width, setup.height};
    frame.pixels = PaintFace(m_mechanics.Cube().Front(), m_mechanics.Near(), now, setup);
    co_return std::move(frame);
}

} // namespace sim
