/// A made-up Video4Linux driver that keeps the kernel's rules for buffers and streams.
#pragma once

#include "platform/linux/video_driver.h"

#include <QCoreApplication>
#include <QThread>
#include <gtest/gtest.h>

#include <linux/videodev2.h>

#include <algorithm>
#include <atomic>
#include <deque>
#include <map>
#include <system_error>

namespace platform::linux {

// Simulates cameras in memory, so that capture code can meet chosen faults without hardware. A
// test fills the driver's map with devices, Open() makes a node that works on one of them by
// reference, and the test reads back from the device what was asked of it. WaitForFrame() takes
// the next fault, if there is one, and the Dequeue() after it acts on that fault, so the order of
// the two calls matters. Control() returns errors as positive errno values.
enum class FrameFault
{
    None,
    Flagged,
    Short,
    Undecodable,
    Silence,
    Unplugged
};

/// It films at 4 x 2 with padded rows. A pixel's blue is the scene, its green its x and its red its y.
struct FakeVideoDevice
{
    static constexpr uint32_t kWidth = 4;
    static constexpr uint32_t kHeight = 2;
    // Four pixels of 3 bytes fill 12 of the 16 bytes, so code that takes the rows for tightly
    // packed reads the second row from the wrong place.
    static constexpr uint32_t kRowBytes = 16;

    std::string name;
    uint32_t abilities = V4L2_CAP_VIDEO_CAPTURE | V4L2_CAP_STREAMING;
    bool hasInput = true;
    uint32_t pixelFormat = V4L2_PIX_FMT_BGR24;
    int openError = 0;
    int formatError = 0;
    std::deque<FrameFault> faults; ///< Of the next frames.
    // Atomic, like frames, so that a test can use it while another thread streams; the plain
    // fields have no such guard.
    std::atomic<uint8_t> scene = 0;

    v4l2_pix_format asked{};
    std::atomic<int> frames = 0;
    bool open = false;
    bool streaming = false;
};

class FakeVideoNode final : public VideoNode
{
public:
    explicit FakeVideoNode(FakeVideoDevice& device) : m_device(device) { m_device.open = true; }
    ~FakeVideoNode() override { m_device.open = m_device.streaming = false; }

    int Control(unsigned long request, void* argument) override
    {
        // The node must be driven from a thread other than the application's, and an application
        // object must exist.
        EXPECT_NE(QThread::currentThread(), QCoreApplication::instance()->thread());
        switch (request)
        {
        case VIDIOC_QUERYCAP:
            return Describe(*static_cast<v4l2_capability*>(argument));
        case VIDIOC_ENUMINPUT:
            return m_device.hasInput ? 0 : ENOTTY;
        case VIDIOC_S_FMT:
            return SetFormat(static_cast<v4l2_format*>(argument)->fmt.pix);
        case VIDIOC_REQBUFS:
            static_cast<v4l2_requestbuffers*>(argument)->count = kBufferCount;
            return 0;
        case VIDIOC_QUERYBUF:
        case VIDIOC_QBUF:
        case VIDIOC_DQBUF:
            return OnBuffer(request, *static_cast<v4l2_buffer*>(argument));
        case VIDIOC_STREAMON:
            // Only a start from standstill sets the mark: the first frame after it is garbage
            // although it carries no error flag.
            m_leftOver = !std::exchange(m_device.streaming, true);
            return 0;
        case VIDIOC_STREAMOFF:
            m_device.streaming = false;
            m_queue.clear();
            return 0;
        default:
            return ENOTTY;
        }
    }

    std::span<const uint8_t> Map(uint32_t offset, uint32_t length) override
    {
        return std::span(m_memory).subspan(offset, length);
    }

    bool WaitForFrame(Milliseconds) override
    {
        // The fault holds until the next wait. Silence counts as a timeout at once, with no real
        // delay.
        m_fault = FrameFault::None;
        if (!m_device.faults.empty())
        {
            m_fault = m_device.faults.front();
            m_device.faults.pop_front();
        }
        return m_fault != FrameFault::Silence;
    }

private:
    static constexpr uint32_t kBufferCount = 3;
    static constexpr uint32_t kBufferBytes = FakeVideoDevice::kRowBytes * FakeVideoDevice::kHeight;
    static constexpr uint8_t kGarbage = 0xEE;

    int Describe(v4l2_capability& capability) const
    {
        std::ranges::copy(m_device.name, capability.card);
        capability.device_caps = m_device.abilities;
        // The capture bit is set here even if abilities lacks it, so only device_caps tells
        // whether this node can film.
        capability.capabilities = m_device.abilities | V4L2_CAP_VIDEO_CAPTURE | V4L2_CAP_DEVICE_CAPS;
        return 0;
    }

    int SetFormat(v4l2_pix_format& format)
    {
        // The answer replaces the request even when formatError is set, and does not depend on the
        // size or format asked for.
        m_device.asked = std::exchange(format, {.width = FakeVideoDevice::kWidth,
                                                .height = FakeVideoDevice::kHeight,
                                                .pixelformat = m_device.pixelFormat,
                                                .bytesperline = FakeVideoDevice::kRowBytes});
        return m_device.formatError;
    }

    int OnBuffer(unsigned long request, v4l2_buffer& buffer)
    {
        if (buffer.type != V4L2_BUF_TYPE_VIDEO_CAPTURE || buffer.memory != V4L2_MEMORY_MMAP ||
            buffer.index >= kBufferCount)
            return EINVAL;
        if (request == VIDIOC_DQBUF)
            return Dequeue(buffer);

        buffer.length = kBufferBytes;
        buffer.m.offset = buffer.index * kBufferBytes;
        if (request == VIDIOC_QUERYBUF)
            return 0;
        // A queued buffer belongs to the driver until it is dequeued or the stream stops, so
        // queueing it twice is an error.
        if (std::ranges::count(m_queue, buffer.index, &Queued::index) > 0)
            return EINVAL;
        // If the scene is 5 now and 9 when the buffer is dequeued, the frame still shows 5.
        m_queue.push_back({buffer.index, m_device.scene});
        return 0;
    }

    int Dequeue(v4l2_buffer& buffer)
    {
        if (m_fault == FrameFault::Unplugged)
            return ENODEV;
        if (!m_device.streaming || m_queue.empty())
            return EINVAL;
        // The buffer stays at the head of the queue, and a later frame can still use it.
        if (m_fault == FrameFault::Undecodable)
            return EAGAIN;

        const auto [index, scene] = m_queue.front();
        m_queue.pop_front();
        buffer.index = index;
        buffer.bytesused = m_fault == FrameFault::Short ? kBufferBytes / 2 : kBufferBytes;
        buffer.flags = m_fault == FrameFault::Flagged ? V4L2_BUF_FLAG_ERROR : 0;
        // The exchange stands first so that a faulty frame uses up the left-over mark too.
        const bool sound = !std::exchange(m_leftOver, false) && m_fault == FrameFault::None;
        Draw(index, sound ? scene : kGarbage);
        ++m_device.frames;
        return 0;
    }

    void Draw(uint32_t index, uint8_t scene)
    {
        // In buffer 1 the pixel at x = 2, y = 1 starts at byte 32 + 16 + 6 = 54. The row padding
        // is never drawn and stays garbage.
        for (uint8_t y = 0; y < FakeVideoDevice::kHeight; ++y)
            for (uint8_t x = 0; x < FakeVideoDevice::kWidth; ++x)
                std::ranges::copy(std::array{scene, x, y},
                                  &m_memory[index * kBufferBytes + y * FakeVideoDevice::kRowBytes + x * 3]);
    }

    /// The worst case for freshness: a buffer shows the scene of the moment at which it was queued.
    struct Queued
    {
        uint32_t index;
        uint8_t scene;
    };

    FakeVideoDevice& m_device;
    std::vector<uint8_t> m_memory = std::vector<uint8_t>(kBufferCount * kBufferBytes, kGarbage);
    std::deque<Queued> m_queue;
    FrameFault m_fault = FrameFault::None;
    bool m_leftOver = false;
};

class FakeVideoDriver final : public VideoDriver
{
public:
    std::vector<std::string> Nodes() override
    {
        std::vector<std::string> paths;
        for (const auto& [path, device] : devices)
            paths.push_back(path);
        return paths;
    }

    std::unique_ptr<VideoNode> Open(const std::string& path) override
    {
        FakeVideoDevice& device = devices.at(path);
        if (device.openError != 0)
            throw std::system_error(device.openError, std::generic_category(), path);
        return std::make_unique<FakeVideoNode>(device);
    }

    // A map keeps its elements in place, so the references held by nodes survive the adding of
    // other devices. A device must not be erased while its node lives.
    std::map<std::string, FakeVideoDevice> devices;
};

} // namespace platform::linux
