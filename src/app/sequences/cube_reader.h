/// Photographs the cube for a run, and reads each face on a worker while the arms bring the next one.
#pragma once

#include "app/sequences/photo_schedule.h"
#include "platform/camera.h"
#include "vision/readings.h"

#include <array>
#include <optional>

namespace app {

class MainPage;
class RunReport;

struct CubeReading
{
    vision::CubeColors allcolors;
    vision::CubeRgbs rgbcolors;
    vision::PelkosCubeErrors error = vision::ERROR_SUCCESS; ///< Of the face at which the reading ended.
};

class CubeReader final : private Photographer
{
public:
    CubeReader(MainPage& page, platform::Camera& camera, const vision::ParameterMap& parameters, RunReport& report);

    /// The cube must be gripped. However this ends, no worker is still drawing into the report by then.
    Task<CubeReading> Read();

private:
    Task<bool> GoOn() override;
    void Announce(int photo) override;
    Task<> Take(int photo) override;

    Task<> ReadFace(int face);
    Task<> AwaitFaceTask();

    MainPage& m_page;
    platform::Camera& m_camera;
    const vision::ParameterMap& m_parameters;
    RunReport& m_report;
    std::array<std::optional<vision::PhotoBuffer>, 2> m_photos;
    std::optional<Task<>> m_faceTask;
    CubeReading m_reading;
};

} // namespace app
