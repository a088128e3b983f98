/// The machine's cameras, through Video4Linux.
#pragma once

#include "platform/camera.h"
#include "platform/linux/video_driver.h"

namespace platform::linux {

/// A camera's id is the path of its node. The default camera is the one with the lowest number.
class V4l2Cameras final : public Cameras
{
public:
    explicit V4l2Cameras(Clock& clock, std::shared_ptr<VideoDriver> driver = SystemVideoDriver())
        : m_clock(clock), m_driver(std::move(driver))
    {}

    Task<std::vector<CameraInfo>> List() override;
    Task<std::unique_ptr<Camera>> Open(std::string id) override;

private:
    Clock& m_clock;
    std::shared_ptr<VideoDriver> m_driver;
};

} // namespace platform::linux
