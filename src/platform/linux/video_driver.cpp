/*
 * Reaches the video nodes through libv4l2 and fits its C-style results to the VideoNode interface:
 * opening and mapping throw, while Control returns the error's number for the caller to judge. A
 * node owns its descriptor and its mappings until it is destroyed, so a span from Map must not be
 * used after that. The driver itself holds no state.
 */
#include "platform/linux/video_driver.h"

#include "platform/linux/file_descriptor.h"

#include <fcntl.h>
#include <libv4l2.h>
#include <poll.h>
#include <sys/mman.h>

#include <filesystem>

namespace platform::linux {
namespace {

class Libv4l2Node final : public VideoNode
{
public:
    explicit Libv4l2Node(const std::string& path)
    {
        const std::string failure = "Cannot open the camera " + path;
        // With O_NONBLOCK, asking for a frame that is not there fails instead of hanging; the
        // waiting is left to WaitForFrame, which has a limit.
        m_descriptor = v4l2_open(path.c_str(), O_RDWR | O_NONBLOCK | O_CLOEXEC);
        if (m_descriptor < 0)
            ThrowSystemError(failure);
    }

    // A copy would unmap the same memory and close the same descriptor a second time.
    Libv4l2Node(const Libv4l2Node&) = delete;
    Libv4l2Node& operator=(const Libv4l2Node&) = delete;

    ~Libv4l2Node() override
    {
        for (const std::span<uint8_t> mapping : m_mappings)
            v4l2_munmap(mapping.data(), mapping.size());
        v4l2_close(m_descriptor);
    }

    int Control(unsigned long request, void* argument) override
    {
        // A call interrupted by a signal is repeated. errno is read after a failure alone, because
        // success does not reset it.
        return TEMP_FAILURE_RETRY(v4l2_ioctl(m_descriptor, request, argument)) < 0 ? errno : 0;
    }

    std::span<const uint8_t> Map(uint32_t offset, uint32_t length) override
    {
        void* start = v4l2_mmap(nullptr, length, PROT_READ | PROT_WRITE, MAP_SHARED, m_descriptor, offset);
        if (start == MAP_FAILED)
            ThrowSystemError("Cannot reach the camera's memory");
        // The list may move its spans as it grows, but not the memory they point to, so spans
        // given out earlier stay valid.
        return m_mappings.emplace_back(static_cast<uint8_t*>(start), length);
    }

    bool WaitForFrame(Milliseconds patience) override
    {
        pollfd watched{.fd = m_descriptor, .events = POLLIN};
        // poll gives 0 for a timeout alone. An error counts as ready, so that the caller goes on
        // to dequeue and meets the error there. An interrupted wait starts again with its full
        // patience.
        return TEMP_FAILURE_RETRY(poll(&watched, 1, static_cast<int>(patience.count()))) != 0;
    }

private:
    int m_descriptor; ///< Not a FileDescriptor: libv4l2 must close what it has opened.
    std::vector<std::span<uint8_t>> m_mappings;
};

class Libv4l2Driver final : public VideoDriver
{
public:
    std::vector<std::string> Nodes() override
    {
        std::vector<std::string> nodes;
        for (const auto& entry : std::filesystem::directory_iterator("/dev"))
            if (entry.path().filename().string().starts_with("video"))
                nodes.push_back(entry.path());
        return nodes;
    }

    std::unique_ptr<VideoNode> Open(const std::string& path) override { return std::make_unique<Libv4l2Node>(path); }
};

} // namespace

std::shared_ptr<VideoDriver> SystemVideoDriver()
{
    return std::make_shared<Libv4l2Driver>();
}

} // namespace platform::linux
