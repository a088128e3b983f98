// Stop, Open, switching the servos off, and the long press that shuts the machine down.

#include "app/pages/main_page.h"
#include "app/sequences/motions.h"
#include "platform/power.h"

namespace app {
namespace {

constexpr platform::Milliseconds kLongPress{3000};

} // namespace

void MainPage::Stop_Click()
{
    if (_maestro)
        _maestro->m_bStop = true;
}

Task<> MainPage::OpenPosition_Click()
{
    if (!_maestro)
        co_return;
    _maestro->m_bStop = false;

    const auto failure = co_await platform::FailureOf(OpenArms(*_maestro));
    ShowStatus(failure ? failure->Message() : "Ready");
    if (failure)
    {
        // With the link gone no button could switch the servos off any more.
        co_await platform::FailureOf(_maestro->SwitchOff());
        _maestro->Dispose();
    }
}

Task<> MainPage::SwitchOff_Click()
{
    // The release that ends a long press is no click: "Ready" would hide how the shut-down went.
    if (!_maestro || m_longPressExpired)
        co_return;
    co_await _maestro->SwitchOff();
    ShowStatus("Ready");
}

void MainPage::PointerPressed_Handler()
{
    m_longPressExpired = false;
    m_longPressTimer = Machine().clock.After(kLongPress, [this] { Start([this] { return timerCallback(); }); });
}

void MainPage::PointerReleased_Handler()
{
    m_longPressTimer.reset();
}

Task<> MainPage::timerCallback()
{
    m_longPressExpired = true;
    ShowStatus("Shutting down...");
    if (_maestro)
        co_await _maestro->SwitchOff();
    co_await Machine().power.ShutDown();
}

} // namespace app
