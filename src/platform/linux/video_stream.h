/// Streaming frames from one Video4Linux camera. Every call here may block.
#pragma once

#include "platform/camera.h"
#include "platform/linux/video_driver.h"

#include <linux/videodev2.h>

namespace platform::linux {

class VideoStream
{
public:
    /// Claims the camera and asks it for 640 x 480; it may choose another size.
    explicit VideoStream(std::unique_ptr<VideoNode> node);

    /// Starts with empty buffers, so that every later frame is taken after this call.
    void Start();
    void SkipFrame();

    /// Stops after the next frame, and gives that.
    Frame Finish();

private:
    void ChooseFormat();
    void MapBuffers();
    void Stop();
    void Enqueue(uint32_t index);

    /// Waits for a whole frame and gives the index of its buffer.
    uint32_t Dequeue();
    size_t FrameBytes() const;
    void Require(unsigned long request, void* argument, const char* failure);

    std::unique_ptr<VideoNode> m_node;
    v4l2_pix_format m_format{};
    std::vector<std::span<const uint8_t>> m_buffers;
};

} // namespace platform::linux
