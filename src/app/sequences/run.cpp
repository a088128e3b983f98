// What the RUN button does: read the cube, check it, solve it, turn it and let it go.

#include "app/pages/main_page.h"
#include "app/sequences/cube_reader.h"
#include "app/sequences/executor.h"
#include "app/sequences/motion_limits.h"
#include "app/sequences/run_report.h"
#include "app/sequences/run_settings.h"
#include "app/sequences/solving.h"
#include "vision/canny_contour_detector.h"
#include "vision/colors/calibration_checks.h"
#include "vision/pelkos_cube_vision.h"

namespace app {
namespace {

using namespace vision;

// One run from the first photo to the release. It lives in the coroutine frame of Run2_Click,
// which awaits Perform, so the status callback may capture this.
class Run
{
public:
    // The flags read the member, not the argument that was moved from, so m_parameters must stay
    // declared before them and before m_report.
    Run(MainPage& page, ParameterMap parameters)
        : m_page(page), m_arms(page.Arms()), m_parameters(std::move(parameters)),
          m_bSelfCalibrationMode(IsOn(m_parameters, "SelfCalibration", true)),
          m_report(page.Machine(), IsOn(m_parameters, "EnableDebugging", false))
    {}

    Task<> Perform()
    {
        m_page.SetBusy();
        m_page.ShowStatus("Photographing in progress...");

        // Whatever the steps throw ends up here. ProcessFailure then releases the cube, finishes
        // the report and enables the buttons, so the steps need no cleanup of their own.
        const auto failure = co_await platform::FailureOf(ReadAndSolve());
        if (failure)
            co_await m_page.ProcessFailure(*failure, &m_report);
    }

private:
    Task<> ReadAndSolve()
    {
        // The number is stored before the first photo, so a run that fails later uses one up too.
        m_report.objDoc.m_bstrTitle = std::to_string(RaiseBatchId(m_page.Settings()));

        const CubeReading reading = co_await ReadCube();
        // On true, ProcessError has already released the arms and enabled the buttons, so
        // returning is all that is left. The same holds when CheckCube gives nothing.
        const bool unreadable = co_await m_page.ProcessError(reading.error, &m_report);
        if (unreadable)
            co_return;

        // After Stop the cube is neither checked nor solved. Control goes straight to Release,
        // whose motions ignore Stop.
        if (!m_arms.m_bStop)
        {
            const auto position = co_await CheckCube(reading);
            if (!position)
                co_return;
            co_await Solve(*position);
        }
        co_await Release(m_arms);
        m_page.ShowStatus("Ready");
        m_page.SetAllButtons(true);
    }

    Task<CubeReading> ReadCube()
    {
        // The camera comes before the grip, so an exception while opening it ends the reading
        // before the arms close. This frame owns the camera until Read has finished.
        const auto camera = co_await m_page.OpenCamera();
        co_await Grip(m_arms);
        m_page.ShowPhotoArea();
        CubeReader reader(m_page, *camera, m_parameters, m_report);
        co_return co_await reader.Read();
    }

    /// Shows the net and gives the position, or nothing when the colours are no cube and the run has ended.
    Task<std::optional<std::string>> CheckCube(CubeReading reading)
    {
        // Prepared for the report of a refused cube; ProcessError does not look at it on success.
        const auto trainingParams = CannyContourDetector::DoColorTraining(reading.rgbcolors, ERROR_SUCCESS);
        PelkosCubeErrors error = SettleColors(reading);
        // The net is shown before the verdict, so the colours of a refused cube can be seen as
        // well.
        m_page.DisplayColors(reading.allcolors);

        std::optional<std::string> position;
        if (error == ERROR_SUCCESS)
        {
            position = PelkosCubeVision::FromColorArrayToCanonicalNotation(reading.allcolors);
            if (!IsSolvable(*position))
                error = ERROR_UNSOLVABLE_CUBE;
        }
        const bool refused = co_await m_page.ProcessError(error, &m_report, trainingParams);
        // An unsolvable cube has filled position by now, so the verdict must decide, not whether
        // the optional holds a value.
        co_return refused ? std::nullopt : position;
    }

    PelkosCubeErrors SettleColors(CubeReading& reading)
    {
        if (!m_bSelfCalibrationMode)
            return PelkosCubeVision::ValidateAndFixColors(reading.allcolors);
        reading.allcolors =
            CannyContourDetector::ObtainColorsInSelfCalibrationMode(reading.rgbcolors, ERROR_SUCCESS, &m_report.objDoc)
                .value();
        // A cube that the colours fit no better than another may pass every check and be wrong.
        const auto isCube = [](const CubeColors& colors) {
            return IsSolvable(PelkosCubeVision::FromColorArrayToCanonicalNotation(colors));
        };
        // An ambiguous reading gets the same error as an impossible cube, and CheckCube then
        // refuses it without building a position.
        return FitsAnotherCube(reading.rgbcolors, reading.allcolors, isCube) ? ERROR_UNSOLVABLE_CUBE : ERROR_SUCCESS;
    }

    Task<> Solve(std::string position)
    {
        // The report is finished before the search starts. As Finish acts only once, a failure
        // while solving or turning adds nothing to it.
        co_await m_report.Finish(ERROR_SUCCESS, position);
        m_page.ShowStatus("Solving...\r\n");
        const std::string commands = co_await FindRobotCommands(position);
        m_page.ShowStatus("Assembling in progress...");
        co_await Execute(m_arms, commands,
                         [this](const std::string& move) { m_page.ShowStatus("Assembling in progress ... " + move); });
    }

    MainPage& m_page;
    Maestro& m_arms;
    const ParameterMap m_parameters;
    const bool m_bSelfCalibrationMode;
    RunReport m_report;
};

} // namespace

Task<> MainPage::Run2_Click()
{
    if (!MayMove())
        co_return;
    // Clears a Stop left from an earlier action before either branch starts; with the flag still
    // set, ReadAndSolve would skip the solving.
    _maestro->m_bStop = false;
    ShowPlaceholders();

    // A missing setting does not equal 1, so the cube is then solved, not scrambled.
    if (Settings().Get<int32_t>("ScramblingEnabled") == 1)
        co_await Scramble_Click();
    else
    {
        // Checked before Run is built, so a refused length leaves the arms still, the batch number
        // unraised and the page not busy.
        const WarmUp warmUp = ReadWarmUp(Settings());
        if (warmUp.outOfRange)
        {
            ShowStatus(*warmUp.outOfRange);
            co_return;
        }
        m_nVideoDuration = warmUp.length;
        // The run gets a copy of the numbers, so a setting changed meanwhile does not alter its
        // parameters.
        Run run(*this, NumericSettings(Settings()));
        co_await run.Perform();
    }
}

} // namespace app
