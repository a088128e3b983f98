// The run that photographs first and reads afterwards.

#include "app/legacy/batch_steps.h"
#include "app/sequences/executor.h"
#include "app/sequences/run_settings.h"
#include "app/sequences/solving.h"
#include "vision/pelkos_cube_vision.h"

namespace app {
namespace {

// Reports progress only for photos 2 to 7; during the others the status line keeps its last text.
class CountingPhotographer final : public BatchPhotographer
{
public:
    using BatchPhotographer::BatchPhotographer;

private:
    static constexpr int kFirstAnnounced = 2;
    static constexpr int kLastAnnounced = 7;

    void Announce(int photo) override
    {
        if (photo >= kFirstAnnounced && photo <= kLastAnnounced)
            m_page.ShowStatus("Photographing in progress... Photo " + std::to_string(photo) + " of 12.");
    }
};

/// False when the photos show no cube; the status line then says why.
Task<bool> ReadAndSolve(MainPage& page, PhotoBatch photos)
{
    page.ShowStatus("Analyzing...\r\n");
    const BatchReading reading = co_await ReadBatch(page, std::move(photos), false);
    ShowReading(page, reading);
    // ShowReading has already appended the reason, so nothing more is shown here.
    if (reading.error != vision::ERROR_SUCCESS)
        co_return false;

    const std::string position = vision::PelkosCubeVision::FromColorArrayToCanonicalNotation(reading.allcolors);
    // Checked before any search for commands, so an impossible position never reaches the arms.
    if (!IsSolvable(position))
    {
        page.ShowStatus("Unsolvable Cube:\r\n" + position);
        co_return false;
    }

    AppendStatus(page, "Solving...\r\n");
    const std::string commands = co_await FindRobotCommands(position);
    page.ShowStatus("Assembling in progress...");
    // The callback holds the page by reference, which is sound because the page is used until this
    // await ends.
    co_await Execute(page.Arms(), commands,
                     [&page](const std::string& move) { page.ShowStatus("Assembling in progress... " + move); });
    co_return true;
}

// Photographs, reads, solves and then releases the cube. Exceptions are left to the caller, whose
// ReleaseOnFailure shows them and releases the cube instead.
Task<> EarlierRun(MainPage& page)
{
    page.ShowPlaceholders();
    page.ShowStatus("Photographing in progress...");
    // Saved photos are filed under the current batch number, so it is raised before the first one
    // is taken.
    RaiseBatchId(page.Settings());

    CountingPhotographer photographer(page);
    auto photos = co_await photographer.TakeBatch();
    // Starts as true so that a stopped run, which has no photos to read, still ends with "Ready".
    bool ready = true;
    if (photos)
        ready = co_await ReadAndSolve(page, std::move(*photos));
    co_await Release(page.Arms());
    // After a failed reading or an unsolvable position, the explanation stays on the status line.
    if (ready)
        page.ShowStatus("Ready");
}

} // namespace

Task<> OlderCommands::Run_Click()
{
    if (!m_page.MayMove())
        co_return;
    // This object lives until the coroutine ends, so it also spans a release after a failure.
    const MainPage::ManualMotion motion(m_page);
    // A stop left over from an earlier run would otherwise make TakeBatch discard the new photos.
    m_page._maestro->m_bStop = false;
    co_await ReleaseOnFailure(m_page, EarlierRun(m_page));
}

} // namespace app
