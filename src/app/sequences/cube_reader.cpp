/*
 * Acts as the photographer for the photo schedule and pairs up the photos it is asked for. Each
 * second photo starts the reading of a face on a worker, and GoOn waits for that reading before it
 * tells whether to continue.
 */
#include "app/sequences/cube_reader.h"

#include "app/pages/main_page.h"
#include "app/sequences/run_report.h"
#include "platform/worker.h"
#include "vision/canny_contour_detector.h"

namespace app {

CubeReader::CubeReader(MainPage& page, platform::Camera& camera, const vision::ParameterMap& parameters,
                       RunReport& report)
    : m_page(page), m_camera(camera), m_parameters(parameters), m_report(report)
{}

Task<CubeReading> CubeReader::Read()
{
    const auto failure = co_await platform::FailureOf(PhotographCube(m_page.Arms(), *this));
    if (failure)
    {
        // The worker uses this object and the report, so it must end before the failure leaves;
        // its own failure gives way to the first.
        co_await platform::FailureOf(AwaitFaceTask());
        failure->Rethrow();
    }
    co_await AwaitFaceTask();
    co_return m_reading;
}

Task<bool> CubeReader::GoOn()
{
    co_await AwaitFaceTask();
    co_return m_reading.error == vision::ERROR_SUCCESS;
}

void CubeReader::Announce(int photo)
{
    m_page.ShowStatus("Photographing in progress... Photo " + std::to_string(photo + 1) + " of 12");
}

Task<> CubeReader::Take(int photo)
{
    // Photo 5 goes to slot 1 and, with photo 4 in slot 0, completes face 2.
    m_photos[photo % 2] = co_await m_page.TakePhoto(m_camera, photo, false);
    if (photo % 2 == 1)
        m_faceTask = ReadFace(photo / 2);
}

Task<> CubeReader::ReadFace(int face)
{
    const vision::ReturnValue result = co_await platform::RunOnWorker([this, face] {
        return vision::CannyContourDetector::HandlePairsAsync(face, m_photos[0], m_photos[1], m_parameters, true,
                                                              &m_report.objDoc, &m_report.objParam, m_report.bDebug);
    });
    m_reading.allcolors[face] = result.colors;
    m_reading.rgbcolors[face] = result.rgbcolors;
    m_reading.error = result.error;
}

Task<> CubeReader::AwaitFaceTask()
{
    // Emptied before the wait, so no task is awaited twice, even if it fails.
    std::optional<Task<>> task = std::exchange(m_faceTask, std::nullopt);
    if (task)
        co_await *task;
}

} // namespace app
