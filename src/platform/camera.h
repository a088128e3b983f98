/// The machine's video capture devices.
#pragma once

#include "platform/clock.h"
#include "platform/task.h"

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace platform {

struct Frame
{
    int width = 0;
    int height = 0;
    std::vector<uint8_t> pixels; ///< Blue, green, red and an alpha of 255; top row first, no padding.
};

/// An opened camera; destroying it releases the device. It must outlive its captures, which come one at a time.
class Camera
{
public:
    virtual ~Camera() = default;

    /// A frame taken after this call. With a positive `warmUp` the camera streams that long and gives its last frame.
    virtual Task<Frame> Capture(Milliseconds warmUp) = 0;
};

struct CameraInfo
{
    std::string id;
    std::string name;
};

class Cameras
{
public:
    virtual ~Cameras() = default;

    virtual Task<std::vector<CameraInfo>> List() = 0;

    /// The empty id stands for the default camera.
    virtual Task<std::unique_ptr<Camera>> Open(std::string id) = 0;
};

} // namespace platform
