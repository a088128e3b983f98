/*
 * Takes the window from launch to an orderly end. OnLaunched fills the frame with a page and
 * brings the window up; a close request is refused until CloseDown, a coroutine, has left the
 * page, dealt with an owed switch-off and waited for the solver's tables. m_state records how far
 * this has come, and closeEvent reads it so that the shutdown begins once.
 */
#include "app/shell/app.h"

#include "app/pages/main_page.h"
#include "app/sequences/switch_off.h"
#include "app/shell/style.h"
#include "platform/worker.h"
#include "solver/two_phase_cube_solver.h"

#include <QCloseEvent>
#include <QScreen>

#include <iostream>

namespace app {
namespace {

// `notice` is taken by value: the coroutine is suspended while the dialog is open and needs a text
// of its own.
Task<> TellAboutSettings(Page& page, std::string notice)
{
    const Question question{.title = "Settings", .content = notice, .closeButton = "OK"};
    co_await page.Ask(question);
}

} // namespace

App::App(platform::Machine& machine) : m_rootFrame(new Frame(machine, &App::OnNavigationFailed, this))
{
    setWindowTitle(kProductName);
    setCentralWidget(m_rootFrame);
    setMinimumSize(kDesignSize);
    resize(kDesignSize);
    FitStyleToSize();
}

void App::OnLaunched(bool prelaunch)
{
    if (prelaunch)
        return;
    if (!m_rootFrame->Content())
        ShowFirstPage();

    // The robot's own screen has no room for a title bar.
    if (screen()->size().height() <= kDesignSize.height())
        showFullScreen();
    else
        show();
    activateWindow();
}

void App::ShowFirstPage()
{
    m_rootFrame->Navigate<MainPage>();
    // The task is kept so that CloseDown can wait for the worker.
    m_solverPreparation = platform::RunOnWorker(&solver::TwoPhaseCubeSolver::PrepareTables);

    Page* page = m_rootFrame->Content();
    if (const auto notice = m_rootFrame->Machine().settings.Notice(); notice && page)
        page->Start([page, notice] { return TellAboutSettings(*page, *notice); });
}

void App::OnNavigationFailed(const std::string& pageType)
{
    // Frame calls this inside its catch block, which is what lets the page constructor's exception
    // be nested in the new one.
    std::throw_with_nested(std::runtime_error("Failed to load Page " + pageType));
}

void App::closeEvent(QCloseEvent* event)
{
    if (m_state == State::Running)
        CloseDown();
    // The state is read afresh, as CloseDown may have changed it. A second request while Closing
    // starts nothing and is refused too.
    event->setAccepted(m_state == State::Closed);
}

Task<> App::CloseDown()
{
    m_state = State::Closing;
    co_await m_rootFrame->Close();
    OpeningSlot& controller = m_rootFrame->controllerOpening;
    // Tests whether a switch-off is owed, not whether channels are listed: an empty list still
    // counts. The copy stays unchanged while the opening works on the shared value.
    if (const ServosLeftOn servosLeftOn = *controller.servosLeftOn)
    {
        const bool switchedOff =
            co_await SwitchOffOverNewLink(m_rootFrame->Machine(), controller, *servosLeftOn, kLeavingBound);
        if (!switchedOff)
            std::cerr << kServosMayBePowered << '\n';
    }
    hide();
    // FailureOf turns an exception into a value. If one escaped here, the state would never reach
    // Closed.
    if (!m_solverPreparation.isReady())
        co_await platform::FailureOf(std::move(m_solverPreparation));
    m_state = State::Closed;
    emit Closed();
}

void App::resizeEvent(QResizeEvent* event)
{
    FitStyleToSize();
    QMainWindow::resizeEvent(event);
}

void App::FitStyleToSize()
{
    const double scale = ScaleFor(size());
    // m_scale starts at 0 and ScaleFor gives at least 1, so the first call sets the sheet; later
    // ones do so only when the step changes.
    if (std::exchange(m_scale, scale) != scale)
        setStyleSheet(StyleSheet(scale));
}

} // namespace app
