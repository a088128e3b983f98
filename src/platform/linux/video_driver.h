/// The system calls of Video4Linux, behind an interface so that a made-up driver can answer them.
#pragma once

#include "platform/clock.h"

#include <cstdint>
#include <memory>
#include <span>
#include <string>
#include <vector>

namespace platform::linux {

/// An opened, non-blocking device node. Destroying it unmaps its buffers and closes it.
class VideoNode
{
public:
    virtual ~VideoNode() = default;

    /// An ioctl. Gives 0 or the error's number.
    virtual int Control(unsigned long request, void* argument) = 0;
    virtual std::span<const uint8_t> Map(uint32_t offset, uint32_t length) = 0;

    /// False when neither a frame nor an error has come in time.
    virtual bool WaitForFrame(Milliseconds patience) = 0;
};

class VideoDriver
{
public:
    virtual ~VideoDriver() = default;

    /// The paths of all video nodes, cameras or not, in any order.
    virtual std::vector<std::string> Nodes() = 0;

    /// Throws a std::system_error.
    virtual std::unique_ptr<VideoNode> Open(const std::string& path) = 0;
};

/// /dev/video* through libv4l2, which converts from whatever pixel format a camera speaks.
std::shared_ptr<VideoDriver> SystemVideoDriver();

} // namespace platform::linux
