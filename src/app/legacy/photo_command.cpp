// Twelve photos, each read at once by the zone reader.

#include "app/legacy/batch_steps.h"
#include "app/sequences/run_settings.h"
#include "platform/worker.h"
#include "vision/pelkos_cube_vision.h"

namespace app {
namespace {

using vision::PelkosCubeVision;

// The reader is told this size and not the frame's own, so the pixels handed to it have to be of
// 640 by 480.
constexpr QSize kPhotoSize(640, 480);
constexpr int32_t kFixedBatch = 37;

// Pairs a setting key with the reader field that it fills. A further entry needs a larger array
// size, and its key must be in the store, or ObtainFaceColorsAnync throws.
constexpr std::array<std::pair<const char*, int32_t PelkosCubeVision::*>, 6> kReaderSettings{{
    {"txtBrightness", &PelkosCubeVision::m_brightness},
    {"txtGauss", &PelkosCubeVision::m_gauss},
    {"txtGaussSize", &PelkosCubeVision::m_gaussSize},
    {"txtAdaptiveThreshold", &PelkosCubeVision::m_adaptiveThreshold},
    {"txtAdaptiveDistance", &PelkosCubeVision::m_adaptiveDistance},
    {"txtLuminanceAdjustment", &PelkosCubeVision::m_luminanceAdjustment},
}};

// Lets PhotographCube ask for a photo by its number while TakeAPicture does the work. It holds
// references only, so the commands and the camera must outlive it.
class ZonePhotographer final : public Photographer
{
public:
    ZonePhotographer(OlderCommands& commands, platform::Camera& camera) : m_commands(commands), m_camera(camera) {}

    Task<> Take(int photo) override { return m_commands.TakeAPicture(m_camera, photo); }

private:
    OlderCommands& m_commands;
    platform::Camera& m_camera;
};

// Tells colours from an error by length alone: "RRRGGGBBB" becomes "RRR GGG BBB", while a single
// character of value 5 becomes "PelkosCubeVision Error 5". An empty string would make at(0) throw.
std::string ResultLine(const std::string& result)
{
    if (result.size() != vision::kSquareCount)
        return "PelkosCubeVision Error " + std::to_string(int(result.at(0))) + "\r\n";
    return result.substr(0, 3) + " " + result.substr(3, 3) + " " + result.substr(6) + "\r\n";
}

} // namespace

Task<> OlderCommands::TakePhotos_Click()
{
    if (m_page.SwitchingOff())
        co_return;
    const MainPage::ManualMotion motion(m_page);
    // Arms() throws when no controller is connected, so it is asked before the camera is opened.
    Maestro& arms = m_page.Arms();
    const auto camera = co_await m_page.Machine().cameras.Open("");
    ZonePhotographer photographer(*this, *camera);
    co_await PhotographCube(arms, photographer);
}

Task<> OlderCommands::TakeAPicture(platform::Camera& mediaCapture, int PhotoID)
{
    const platform::Frame photo = co_await mediaCapture.Capture(platform::Milliseconds::zero());
    // The worker reads this separate store, not the page's. The lambda's references stay valid
    // because the coroutine frame keeps both locals until the await ends.
    const platform::SettingsStore settings(m_page.Settings().All());
    const std::string result =
        co_await platform::RunOnWorker([&] { return ObtainFaceColorsAnync(photo.pixels, settings); });
    co_await WriteToFile(PhotoFileName(kFixedBatch, PhotoID, 2), photo.pixels);
    // An odd PhotoID closes a pair, so a blank line follows photos 1, 3, 5 and so on.
    AppendStatus(m_page, ResultLine(result) + (PhotoID % 2 == 1 ? "\r\n" : ""));
}

std::string OlderCommands::ObtainFaceColorsAnync(const vision::PhotoBuffer& imagepixels,
                                                 const platform::SettingsStore& settings)
{
    PelkosCubeVision reader(kPhotoSize.width(), kPhotoSize.height(), imagepixels);
    // Without the stored hues every sticker would read as red.
    reader.LoadParameters(NumericSettings(settings));
    for (const auto& [key, field] : kReaderSettings)
    {
        const auto value = settings.Get<int32_t>(key);
        if (!value)
            throw std::runtime_error(std::string("The setting ") + key + " is missing.");
        reader.*field = *value;
    }

    // An error travels as a one-character string, which ResultLine turns back into its number.
    int32_t error = 0;
    const auto colors = reader.DoWork(error);
    return colors ? std::string(colors->begin(), colors->end()) : std::string(1, char(error));
}

} // namespace app
