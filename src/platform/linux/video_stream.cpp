/*
 * Sets a camera up for BGR pictures in mapped buffers and takes frames from it. The constructor
 * settles the format before it maps, since each buffer's size is checked against that format.
 * Start then queues the buffers and turns the stream on, Dequeue takes a filled one out, and
 * Enqueue gives it back to the driver. Finish must follow a Start; it copies one picture out and
 * stops the stream.
 */
#include "platform/linux/video_stream.h"

#include "platform/linux/file_descriptor.h"

#include <algorithm>
#include <stdexcept>

namespace platform::linux {
namespace {

constexpr uint32_t kWantedWidth = 640;
constexpr uint32_t kWantedHeight = 480;
constexpr uint32_t kBytesPerPixel = 3;
constexpr uint32_t kBufferCount = 4;
constexpr uint8_t kOpaque = 255;

/// Some USB cameras begin with a picture left over from their last stream.
constexpr int kLeftOverFrames = 2;
// Counted anew in each Dequeue. As every attempt may wait 5 seconds, a call can take up to 60 x 5
// = 300 seconds.
constexpr int kMostBadFrames = 60;
constexpr Milliseconds kFrameTimeout = std::chrono::seconds(5);

constexpr const char* kSetUpFailure = "Cannot set up the camera";
constexpr const char* kCaptureFailure = "Cannot take a picture";

// For dequeuing the index does not matter: the driver fills in that of the buffer it hands over.
v4l2_buffer Buffer(uint32_t index = 0)
{
    return {.index = index, .type = V4L2_BUF_TYPE_VIDEO_CAPTURE, .memory = V4L2_MEMORY_MMAP};
}

// Rows may end in padding, so a row's start comes from bytesperline and not from the width. With
// 2048 bytes a line, the pixel at x = 1, y = 2 is read from byte 2 x 2048 + 3 = 4099.
Frame ToFrame(std::span<const uint8_t> bgr, const v4l2_pix_format& format)
{
    Frame frame{static_cast<int>(format.width), static_cast<int>(format.height)};
    // Every byte starts at 255. The loop writes three of each pixel's four bytes and steps over
    // the last, which thus stays opaque.
    frame.pixels.resize(size_t{format.width} * format.height * (kBytesPerPixel + 1), kOpaque);
    auto out = frame.pixels.begin();
    for (size_t y = 0; y < format.height; ++y)
        for (size_t x = 0; x < format.width; ++x)
            out = std::copy_n(&bgr[y * format.bytesperline + x * kBytesPerPixel], kBytesPerPixel, out) + 1;
    return frame;
}

} // namespace

VideoStream::VideoStream(std::unique_ptr<VideoNode> node) : m_node(std::move(node))
{
    ChooseFormat();
    MapBuffers();
}

void VideoStream::ChooseFormat()
{
    v4l2_format format{.type = V4L2_BUF_TYPE_VIDEO_CAPTURE};
    format.fmt.pix = {
        .width = kWantedWidth, .height = kWantedHeight, .pixelformat = V4L2_PIX_FMT_BGR24, .field = V4L2_FIELD_ANY};
    Require(VIDIOC_S_FMT, &format, kSetUpFailure);

    // The driver may adjust the request rather than refuse it, so from here on its answer counts
    // and not what was asked for.
    m_format = format.fmt.pix;
    if (m_format.pixelformat != V4L2_PIX_FMT_BGR24 || m_format.width == 0 || m_format.height == 0)
        throw std::runtime_error("The camera offers no usable picture format.");
    // A line shorter than its pixels would make rows overlap; at a width of 640 it is taken as at
    // least 1920 bytes.
    m_format.bytesperline = std::max(m_format.bytesperline, m_format.width * kBytesPerPixel);
}

void VideoStream::MapBuffers()
{
    v4l2_requestbuffers request{.count = kBufferCount, .type = V4L2_BUF_TYPE_VIDEO_CAPTURE, .memory = V4L2_MEMORY_MMAP};
    Require(VIDIOC_REQBUFS, &request, kSetUpFailure);
    // The driver may grant another number of buffers than was asked for, and writes it into
    // `count`.
    for (uint32_t index = 0; index < request.count; ++index)
    {
        v4l2_buffer buffer = Buffer(index);
        Require(VIDIOC_QUERYBUF, &buffer, kSetUpFailure);
        // ToFrame reads as far as FrameBytes without checks of its own, so a shorter buffer must
        // be refused here.
        if (buffer.length < FrameBytes())
            ThrowSystemError(kSetUpFailure, ENOBUFS);
        m_buffers.push_back(m_node->Map(buffer.m.offset, buffer.length));
    }
}

void VideoStream::Start()
{
    // A capture that failed has left the stream running.
    Stop();
    for (uint32_t index = 0; index < m_buffers.size(); ++index)
        Enqueue(index);
    int type = V4L2_BUF_TYPE_VIDEO_CAPTURE;
    Require(VIDIOC_STREAMON, &type, kCaptureFailure);

    for (int frame = 0; frame < kLeftOverFrames; ++frame)
        SkipFrame();
}

void VideoStream::SkipFrame()
{
    Enqueue(Dequeue());
}

Frame VideoStream::Finish()
{
    // The picture is copied while its buffer is out of the queue, when the driver does not write
    // to it.
    Frame frame = ToFrame(m_buffers.at(Dequeue()), m_format);
    Stop();
    return frame;
}

void VideoStream::Stop()
{
    // This also takes every buffer back from the driver, filled or not. If it fails, so will the next start.
    int type = V4L2_BUF_TYPE_VIDEO_CAPTURE;
    m_node->Control(VIDIOC_STREAMOFF, &type);
}

void VideoStream::Enqueue(uint32_t index)
{
    v4l2_buffer buffer = Buffer(index);
    Require(VIDIOC_QBUF, &buffer, kCaptureFailure);
}

uint32_t VideoStream::Dequeue()
{
    for (int attempt = 0; attempt < kMostBadFrames; ++attempt)
    {
        if (!m_node->WaitForFrame(kFrameTimeout))
            throw std::runtime_error("The camera did not deliver a picture in time.");

        v4l2_buffer buffer = Buffer();
        const int error = m_node->Control(VIDIOC_DQBUF, &buffer);
        // libv4l2 has met a frame that it cannot decode, and has queued its buffer again.
        if (error == EAGAIN)
            continue;
        if (error != 0)
            ThrowSystemError(kCaptureFailure, error);
        if (!(buffer.flags & V4L2_BUF_FLAG_ERROR) && buffer.bytesused >= FrameBytes())
            return buffer.index;
        // A damaged frame's buffer must go back too, or the driver would run out of buffers to
        // fill.
        Enqueue(buffer.index);
    }
    throw std::runtime_error("The camera delivers only damaged pictures.");
}

// The last line counts without its padding, which a driver may leave out: 640 x 480 with 2048
// bytes a line needs 2048 x 479 + 1920 = 982912 bytes. The height is at least 1, as ChooseFormat
// has checked, and widening to size_t comes before multiplying, so that 32 bits cannot overflow.
size_t VideoStream::FrameBytes() const
{
    return size_t{m_format.bytesperline} * (m_format.height - 1) + size_t{m_format.width} * kBytesPerPixel;
}

// For requests where any error ends the work. Dequeue calls Control itself, because EAGAIN there
// means another try.
void VideoStream::Require(unsigned long request, void* argument, const char* failure)
{
    if (const int error = m_node->Control(request, argument))
        ThrowSystemError(failure, error);
}

} // namespace platform::linux
