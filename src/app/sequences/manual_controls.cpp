// Stop, Open, switching the servos off, and the long press that shuts the machine down.

#include "app/pages/main_page.h"
#include "app/sequences/motions.h"
#include "platform/power.h"

#include <utility>

namespace app {
namespace {

constexpr platform::Milliseconds kLongPress{3000};

/// Counts one more while it lives.
class Counted
{
public:
    explicit Counted(int& count) : m_count(++count) {}
    ~Counted() { --m_count; }
    Counted(const Counted&) = delete;
    Counted& operator=(const Counted&) = delete;

private:
    int& m_count;
};

} // namespace

void MainPage::Stop_Click()
{
    if (_maestro)
        _maestro->m_bStop = true;
}

Task<> MainPage::OpenPosition_Click()
{
    if (!_maestro || SwitchingOff())
        co_return;
    const ManualMotion motion(*this);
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
    co_await SwitchOffServos();
    ShowStatus("Ready");
}

MainPage::ManualMotion::ManualMotion(MainPage& page) : m_page(page), m_switchOffsBefore(page.m_switchOffs)
{
    ++m_page.m_manualMotions;
}

MainPage::ManualMotion::~ManualMotion()
{
    if (--m_page.m_manualMotions == 0)
        for (const platform::Event& ended : std::exchange(m_page.m_manualMotionsEnded, {}))
            ended.Signal();
}

Task<> MainPage::SwitchOffServos()
{
    const auto maestro = _maestro;
    const Counted underWay(m_switchOffsUnderWay);
    ++m_switchOffs;
    if (m_manualMotions > 0)
    {
        // The motion under way is not cut short, but the stop flag ends the sequence after it.
        maestro->m_bStop = true;
        const platform::Event ended;
        m_manualMotionsEnded.push_back(ended);
        co_await ended;
    }
    co_await maestro->SwitchOff();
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
        co_await SwitchOffServos();
    co_await Machine().power.ShutDown();
}

} // namespace app
