/*
 * Gathers the report of a run and writes it as one file. A worker renders the last page and hands
 * back the name and bytes, which are written once it is done.
 */
#include "app/sequences/run_report.h"

#include "platform/pictures_library.h"
#include "platform/settings_store.h"
#include "platform/version.h"
#include "platform/worker.h"
#include "vision/canny_contour_detector.h"

namespace app {

RunReport::RunReport(platform::Machine& machine, bool debug) : bDebug(debug), m_machine(machine)
{
    // The document points at a member of this object, so the report must stay where it was built.
    objDoc.m_pManager = &m_manager;
    objDoc.Init();
}

platform::Task<> RunReport::Finish(vision::PelkosCubeErrors error, std::string position,
                                   std::optional<vision::ParameterMap> trainingParams, std::string trace)
{
    // The flag is set before the first suspension, so a second call returns even while the first
    // is still writing or after it failed.
    if (!bDebug || std::exchange(m_finished, true))
        co_return;

    std::string fileName;
    std::vector<uint8_t> file;
    vision::ReportEnvironment environment{.version = platform::Version()};
    for (const auto& [key, value] : m_machine.settings.All())
        environment.settings.push_back({key, platform::ToText(value)});
    environment.write = [&](std::string name, std::vector<uint8_t> content) {
        fileName = std::move(name);
        file = std::move(content);
    };

    co_await platform::RunOnWorker([&] {
        vision::CannyContourDetector::HandleLastPDFPage(&objDoc, error, position, bDebug, trainingParams, trace,
                                                        environment);
    });
    co_await m_machine.pictures.Write(std::move(fileName), std::move(file));
}

} // namespace app
