/// The application: its one window, its launch and its orderly end.
#pragma once

#include "app/shell/frame.h"
#include "platform/machine.h"

#include <QMainWindow>

namespace app {

/// Closing the window stops the arms and switches the servos off first. Destroy it only after `Closed`.
class App : public QMainWindow
{
    Q_OBJECT

public:
    explicit App(platform::Machine& machine);

    /// Shows the main page, unless a page is shown already, and brings up the window. A prelaunch does neither.
    void OnLaunched(bool prelaunch = false);

    [[noreturn]] static void OnNavigationFailed(const std::string& pageType);

    Frame& RootFrame() const { return *m_rootFrame; }
    bool IsClosed() const { return m_state == State::Closed; }

signals:
    void Closed();

protected:
    void closeEvent(QCloseEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    enum class State
    {
        Running,
        Closing,
        Closed
    };

    void ShowFirstPage();
    void FitStyleToSize();
    Task<> CloseDown();

    Frame* m_rootFrame;
    Task<> m_solverPreparation;
    State m_state = State::Running;
    double m_scale = 0;
};

} // namespace app
