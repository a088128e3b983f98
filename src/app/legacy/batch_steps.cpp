/*
 * Provides the stages that the batch commands chain together: taking the photos, reading them on a
 * worker, showing the result and letting go of the cube after a failure. PhotographCube calls back
 * into Take, which collects the buffers that TakeBatch finally moves out, so a photographer serves
 * for one batch.
 */
#include "app/legacy/batch_steps.h"

#include "platform/worker.h"

namespace app {

void AppendStatus(MainPage& page, const std::string& text)
{
    page.ShowStatus(page.Status() + text);
}

std::string PhotoFileName(int32_t batch, int photo, int batchDigits)
{
    // The precision pads with zeros but never shortens: with three digits, 7 becomes "007" and
    // 1234 stays as it is.
    return QString::asprintf("%.*d_image%02d.pix", batchDigits, batch, photo).toStdString();
}

Task<std::optional<PhotoBatch>> BatchPhotographer::TakeBatch()
{
    Maestro& arms = m_page.Arms();
    m_camera = co_await m_page.OpenCamera();
    m_page.ShowPhotoArea();
    co_await Grip(arms);
    co_await PhotographCube(arms, *this);
    m_camera.reset();

    // Open, whose button stays enabled, may have cleared the flag again.
    const bool stopped = arms.m_bStop || m_photos.size() != kPhotoCount;
    // A short batch counts as stopped too, which still holds when the flag has been cleared.
    co_return stopped ? std::nullopt : std::optional(std::move(m_photos));
}

Task<> BatchPhotographer::Take(int photo)
{
    auto pixels = co_await m_page.TakePhoto(*m_camera, photo, true);
    if (pixels)
        m_photos.push_back(std::move(*pixels));
}

Task<BatchReading> ReadBatch(MainPage& page, PhotoBatch photos, bool teaching)
{
    // The worker gets this copy, so it does not read the page's own store while the page goes on.
    const platform::SettingsStore settings(page.Settings().All());
    BatchReading reading;
    co_await platform::RunOnWorker(
        [&] { reading.allcolors = page.AnalyzePhotos(photos, settings, teaching, reading.error); });
    co_return reading;
}

void ShowReading(MainPage& page, const BatchReading& reading)
{
    if (reading.error != vision::ERROR_SUCCESS)
        AppendStatus(page, "Error " + std::string(NameOf(reading.error)) + "\r\n");
    // The net is shown after an error as well, with the faces that were read before it.
    page.DisplayColors(reading.allcolors);
}

Task<> ReleaseOnFailure(MainPage& page, Task<> sequence)
{
    const auto failure = co_await platform::FailureOf(std::move(sequence));
    if (!failure)
        co_return;
    page.ShowStatus(failure->Message());
    // A second failure, from the release itself, is dropped so that the first message stays
    // visible.
    co_await platform::FailureOf(Release(page.Arms()));
}

} // namespace app
