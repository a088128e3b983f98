// Choosing the camera, taking the photos of a run, and the test photo.

#include "app/pages/main_page.h"
#include "app/sequences/motion_limits.h"
#include "app/sequences/motions.h"

#include <algorithm>

namespace app {
namespace {

using Photo = platform::Frame;

constexpr size_t kPixelSize = 4;

/// Of this many pixels, and of this many rows, one is kept.
int ReductionStep(const Photo& photo)
{
    // 1280x720 becomes 640x360 and 1920x1080 becomes 480x270. The match is exact, so a frame of
    // another size keeps its pixels.
    if (photo.width == 1280 && photo.height == 720)
        return 2;
    if (photo.width == 1920 && photo.height == 1080)
        return 4;
    return 1;
}

// Keeps the top left pixel of each block, without averaging. The step must divide both sides, or
// the loops would append more pixels than the reduced size states.
Photo Reduced(const Photo& photo, int step)
{
    Photo reduced{photo.width / step, photo.height / step};
    for (int y = 0; y < photo.height; y += step)
        for (int x = 0; x < photo.width; x += step)
            std::copy_n(&photo.pixels[(size_t(y) * photo.width + x) * kPixelSize], kPixelSize,
                        std::back_inserter(reduced.pixels));
    return reduced;
}

void TurnUpsideDown(std::vector<uint8_t>& pixels)
{
    // Reversing the order of whole pixels turns the picture by 180 degrees. With three pixels, 12
    // bytes, the first and last are swapped; then front is 4 and back is 8, and the middle one
    // stays. An empty buffer ends at once.
    for (size_t front = 0, back = pixels.size(); front + kPixelSize < back; front += kPixelSize, back -= kPixelSize)
        std::swap_ranges(&pixels[front], &pixels[front + kPixelSize], &pixels[back - kPixelSize]);
}

Photo Prepared(Photo frame, const platform::SettingsStore& settings)
{
    return MainPage::ResizeAndRotateBitmap180(std::move(frame), settings.Get<int32_t>("RotatePhotos") == 1);
}

/// Shows the photo in both views and gives the camera's own size.
Task<QSize> ShowTestPhoto(MainPage& page, platform::Milliseconds warmUp)
{
    const auto camera = co_await page.OpenCamera();
    page.ShowPlaceholders();
    page.ShowPhotoArea();

    const Photo frame = co_await camera->Capture(warmUp);
    // Copied, not moved, because the frame's own size is returned below: a 1920x1080 camera
    // reports that, though the photo shown is 480x270.
    const Photo photo = Prepared(frame, page.Settings());
    page.ShowPhoto(0, photo);
    page.ShowPhoto(1, photo);
    co_return QSize(frame.width, frame.height);
}

Task<> TakeTestPhoto(MainPage& page, platform::Milliseconds warmUp)
{
    co_await Grip(page.Arms());
    const QSize size = co_await ShowTestPhoto(page, warmUp);
    co_await Release(page.Arms());
    page.ShowStatus("Ready. Camera Resolution: " + std::to_string(size.width()) + "x" + std::to_string(size.height()) +
                    ".");
}

} // namespace

Task<std::string> MainPage::ObtainDeviceIDAsync()
{
    const QString wanted = QString::fromStdString(Settings().Text("CameraName").value_or(""));
    if (wanted.isEmpty())
        co_return std::string();

    const auto cameras = co_await Machine().cameras.List();
    const auto found = std::ranges::find_if(cameras, [&](const platform::CameraInfo& camera) {
        return wanted.compare(QString::fromStdString(camera.name), Qt::CaseInsensitive) == 0;
    });
    // A chosen camera that is not attached gives the same empty id as no choice. Among equal names
    // the first wins.
    co_return found == cameras.end() ? std::string() : found->id;
}

Task<std::unique_ptr<platform::Camera>> MainPage::OpenCamera()
{
    const std::string id = co_await ObtainDeviceIDAsync();
    co_return co_await Machine().cameras.Open(id);
}

Task<std::optional<vision::PhotoBuffer>> MainPage::TakePhoto(platform::Camera& mediaCapture, int PhotoID,
                                                             bool bSavePhoto)
{
    // Checked only before the capture: a Stop during it still gives this photo.
    if (Arms().m_bStop)
        co_return std::nullopt;

    Photo photo = co_await mediaCapture.Capture(m_nVideoDuration);
    photo = Prepared(std::move(photo), Settings());
    ShowPhoto(PhotoID, photo);
    if (bSavePhoto)
        co_await SaveBatchPhoto(PhotoID, photo.pixels);
    // The pixels are moved out last, since showing and saving both read them.
    co_return std::optional(std::move(photo.pixels));
}

Photo MainPage::ResizeAndRotateBitmap180(Photo bmp, bool Rotate)
{
    if (const int step = ReductionStep(bmp); step > 1)
        bmp = Reduced(bmp, step);
    if (Rotate)
        TurnUpsideDown(bmp.pixels);
    return bmp;
}

Task<> MainPage::Snapshot_Click()
{
    if (!MayMove())
        co_return;
    // Checked before the stop flag and the buttons are touched, so a refused warm-up changes
    // nothing but the message.
    const WarmUp warmUp = ReadWarmUp(Settings());
    if (warmUp.outOfRange)
    {
        ShowStatus(*warmUp.outOfRange);
        co_return;
    }
    // Lives to the end of the method, so a switch-off waits for the release after a failure too.
    const ManualMotion motion(*this);
    _maestro->m_bStop = false;
    SetAllButtons(false);

    const auto failure = co_await platform::FailureOf(TakeTestPhoto(*this, warmUp.length));
    if (failure)
    {
        ShowStatus(failure->Message());
        // The cube may still be gripped. A failure of the release itself is dropped, so the first
        // message stands and the buttons come back.
        co_await platform::FailureOf(Release(*_maestro));
    }
    SetAllButtons(true);
}

} // namespace app
