/*
 * Lists the video nodes that can serve as cameras and takes single pictures with them. A search
 * opens the nodes one after another and keeps those whose capabilities fit; opening with an empty
 * id takes the first that such a search finds. A capture starts the stream, drops frames until the
 * warm-up is over, keeps the next one and stops. Each blocking step is awaited before the next
 * begins, so the stream is used by one step at a time.
 */
#include "platform/linux/v4l2_cameras.h"

#include "platform/linux/video_stream.h"
#include "platform/worker.h"

#include <algorithm>
#include <optional>
#include <stdexcept>
#include <system_error>

namespace platform::linux {
namespace {

class V4l2Camera final : public Camera
{
public:
    V4l2Camera(Clock& clock, std::unique_ptr<VideoNode> node) : m_clock(clock), m_stream(std::move(node)) {}

    Task<Frame> Capture(Milliseconds warmUp) override
    {
        co_await RunOnWorker([this] { m_stream.Start(); });

        // Without a warm-up the loop is not entered, and the first frame after Start is kept.
        bool warm = warmUp <= Milliseconds::zero();
        // The flag is looked at between frames, so a skip under way is finished first. With a
        // frame every 200 ms and a warm-up of 500 ms, three are skipped, ending at 600 ms, and the
        // fourth is kept.
        const Timer timer = m_clock.After(warmUp, [&warm] { warm = true; });
        while (!warm)
            co_await RunOnWorker([this] { m_stream.SkipFrame(); });

        co_return co_await RunOnWorker([this] { return m_stream.Finish(); });
    }

private:
    Clock& m_clock;
    VideoStream m_stream;
};

/// Nothing for the other kinds of node: a camera's metadata, a board's codecs and its image processor.
std::optional<std::string> CameraName(VideoNode& node)
{
    constexpr uint32_t kNeeded = V4L2_CAP_VIDEO_CAPTURE | V4L2_CAP_STREAMING;
    constexpr uint32_t kRuledOut = V4L2_CAP_VIDEO_M2M | V4L2_CAP_IO_MC;

    // Both are zeroed, so the second request asks about input 0. A node that has no input fails it
    // and is passed over.
    v4l2_capability device{};
    v4l2_input firstInput{};
    if (node.Control(VIDIOC_QUERYCAP, &device) != 0 || node.Control(VIDIOC_ENUMINPUT, &firstInput) != 0)
        return std::nullopt;

    // `capabilities` is the sum over all nodes of the device.
    const uint32_t abilities = (device.capabilities & V4L2_CAP_DEVICE_CAPS) ? device.device_caps : device.capabilities;
    if ((abilities & kNeeded) != kNeeded || (abilities & kRuledOut))
        return std::nullopt;
    // The name ends at the first zero, or fills the whole array if there is none.
    return std::string(std::begin(device.card), std::ranges::find(device.card, 0));
}

struct Survey
{
    std::vector<CameraInfo> cameras;
    std::optional<std::string> refusal; ///< Why the first node that could not be opened could not.
};

// A node that cannot be opened does not end the search; its error matters to DefaultCamera if no
// camera turns up at all.
Survey FindCameras(VideoDriver& driver)
{
    std::vector<std::string> paths = driver.Nodes();
    // Shorter first, so that video2 comes before video10.
    std::ranges::sort(paths, {}, [](const std::string& path) { return std::pair(path.size(), path); });

    Survey survey;
    for (const std::string& path : paths)
    {
        try
        {
            // The opened node is a temporary, closed again before the camera is added to the list.
            if (const auto name = CameraName(*driver.Open(path)))
                survey.cameras.push_back({path, *name});
        }
        catch (const std::system_error& error)
        {
            survey.refusal = survey.refusal.value_or(error.what());
        }
    }
    return survey;
}

std::string DefaultCamera(VideoDriver& driver)
{
    const Survey survey = FindCameras(driver);
    if (survey.cameras.empty())
        throw std::runtime_error(survey.refusal.value_or("No camera was found."));
    return survey.cameras.front().id;
}

} // namespace

Task<std::vector<CameraInfo>> V4l2Cameras::List()
{
    // The copied pointer keeps the driver alive until the search is done, even if this object goes
    // first.
    return RunOnWorker([driver = m_driver] { return FindCameras(*driver).cameras; });
}

Task<std::unique_ptr<Camera>> V4l2Cameras::Open(std::string id)
{
    return RunOnWorker([&clock = m_clock, driver = m_driver, id = std::move(id)]() -> std::unique_ptr<Camera> {
        // Building the camera also sets its format and maps its buffers, so that blocking work is
        // done here too.
        return std::make_unique<V4l2Camera>(clock, driver->Open(id.empty() ? DefaultCamera(*driver) : id));
    });
}

} // namespace platform::linux
