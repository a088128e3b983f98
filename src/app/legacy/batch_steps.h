/// The steps that the older commands share.
#pragma once

#include "app/pages/main_page.h"
#include "app/sequences/photo_schedule.h"

namespace app {

void AppendStatus(MainPage& page, const std::string& text);

/// The name of a photo file: "101_image03.pix". The batch number has at least `batchDigits` digits.
std::string PhotoFileName(int32_t batch, int photo, int batchDigits = 3);

/// Grips the cube and takes all twelve photos before any is read; with debugging on they are saved too.
class BatchPhotographer : public Photographer
{
public:
    explicit BatchPhotographer(MainPage& page) : m_page(page) {}

    /// Gives nothing if Stop was pressed.
    Task<std::optional<PhotoBatch>> TakeBatch();

protected:
    MainPage& m_page;

private:
    Task<> Take(int photo) override;

    std::unique_ptr<platform::Camera> m_camera;
    PhotoBatch m_photos;
};

struct BatchReading
{
    vision::CubeColors allcolors;
    vision::PelkosCubeErrors error = vision::ERROR_SUCCESS;
};

/// Runs `AnalyzePhotos` on a worker.
Task<BatchReading> ReadBatch(MainPage& page, PhotoBatch photos, bool teaching);

/// Shows the net, and appends the error, if there is one, to the status line.
void ShowReading(MainPage& page, const BatchReading& reading);

/// Awaits the sequence. If it fails, shows why and releases the cube.
Task<> ReleaseOnFailure(MainPage& page, Task<> sequence);

} // namespace app
