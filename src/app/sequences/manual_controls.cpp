// Stop, Open, switching the servos off, and the long press that shuts the machine down.

#include "app/pages/main_page.h"
#include "app/sequences/motions.h"
#include "app/sequences/switch_off.h"
#include "platform/power.h"

#include <optional>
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

/// Gives the next switch-off its turn when this one ends.
class TurnPassesOn
{
public:
    explicit TurnPassesOn(std::deque<platform::Event>& turns) : m_turns(turns) {}
    ~TurnPassesOn()
    {
        m_turns.pop_front();
        if (!m_turns.empty())
            m_turns.front().Signal();
    }
    TurnPassesOn(const TurnPassesOn&) = delete;
    TurnPassesOn& operator=(const TurnPassesOn&) = delete;

private:
    std::deque<platform::Event>& m_turns;
};

bool IsNoController(const platform::Failure& failure)
{
    try
    {
        failure.Rethrow();
    }
    catch (const actuation::NoController&)
    {
        return true;
    }
    catch (...)
    {
        return false;
    }
}

} // namespace

void MainPage::Stop_Click()
{
    m_shutDownOwed = false;
    if (_maestro)
        _maestro->m_bStop = true;
}

Task<> MainPage::OpenPosition_Click()
{
    m_shutDownOwed = false;
    if (!MayMove())
        co_return;
    const ManualMotion motion(*this);
    _maestro->m_bStop = false;

    const auto failure = co_await platform::FailureOf(OpenArms(*_maestro));
    if (!failure)
    {
        ShowReadiness();
        co_return;
    }
    ShowStatus(failure->Message());
    // With the link gone no button could switch the servos off any more.
    co_await platform::FailureOf(_maestro->SwitchOff());
    CloseLink();
}

Task<> MainPage::SwitchOff_Click()
{
    // The release that ends a long press is no click: "Ready" would hide how the shut-down went.
    if (m_longPressExpired)
        co_return;
    m_shutDownOwed = false;
    co_await SwitchOffAndSay();
}

Task<> MainPage::SwitchOffAndSay()
{
    ShowStatus(kSwitchingOff);
    const auto failure = co_await platform::FailureOf(SwitchOffServos());
    m_servosOff = !failure;
    // Given up on while the page connects: the page switches them off once its connection has ended.
    if (failure && m_connecting)
        m_switchOffOwed = true;
    // A later switch-off reaches every channel again, and its end tells how it went.
    if (SwitchingOff())
        co_return;
    if (failure)
        failure->Rethrow();
    if (m_connecting)
        ShowStatus(kServosOff);
    else
        ShowReadiness();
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

Task<> MainPage::SwitchOffServos(bool evenWithoutController)
{
    const Counted underWay(m_switchOffsUnderWay);
    ++m_switchOffs;

    // One at a time, for each may open a link of its own.
    const platform::Event turn;
    m_switchOffTurns.push_back(turn);
    if (m_switchOffTurns.size() == 1)
        turn.Signal();
    co_await turn;
    const TurnPassesOn next(m_switchOffTurns);

    const auto rethrow = [evenWithoutController](const platform::Failure& failure) {
        if (!(evenWithoutController && IsNoController(failure)))
            failure.Rethrow();
    };

    // The link that loading opens is the page's own, and no other can open the port meanwhile. A lookup or an opening
    // that hangs, though, may never end.
    if (m_connecting)
    {
        const platform::Event ended;
        m_connectionEnded.push_back(ended);
        const platform::Timer giveUp = Machine().clock.After(kLinkOpening, [ended] { ended.Signal(); });
        co_await ended;
    }
    if (m_connecting)
    {
        const platform::Event closed;
        m_ownLinkClosed = closed;
        const auto failure = co_await platform::FailureOf(SwitchOffEveryChannel(Machine(), {}));
        m_ownLinkClosed.reset();
        closed.Signal();
        if (!failure)
            co_return;
        // The page's port may have opened meanwhile, and then refused this one: the page's link is tried next. A page
        // that has none would only be tried again past the bound.
        if (m_connecting || !_maestro)
        {
            rethrow(*failure);
            co_return;
        }
    }

    std::vector<uint8_t> targeted;
    if (const auto maestro = _maestro)
    {
        if (m_manualMotions > 0)
        {
            // The motion under way is not cut short, but the stop flag ends the sequence after it.
            maestro->m_bStop = true;
            const platform::Event ended;
            m_manualMotionsEnded.push_back(ended);
            co_await ended;
        }
        if (!co_await platform::FailureOf(maestro->SwitchOffEveryChannel()))
            co_return;
        // A link does not recover from a pulled cable or a lost reply, though the controller may answer again. The
        // page's link has failed, or was closed after a failure.
        targeted = maestro->TargetedChannels();
        CloseLink();
    }
    const auto failure = co_await platform::FailureOf(SwitchOffEveryChannel(Machine(), std::move(targeted)));
    if (failure)
        rethrow(*failure);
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
    co_await ShutDown();
}

Task<> MainPage::ShutDown()
{
    ShowStatus("Shutting down...");
    // A page that never had a link shuts down without a controller too; one whose controller went away stays on.
    const auto failure = co_await platform::FailureOf(SwitchOffServos(!_maestro));
    if (failure)
    {
        // Given up on while the page connects: the machine shuts down once the page has switched the servos off.
        if (m_connecting)
            m_switchOffOwed = m_shutDownOwed = true;
        failure->Rethrow();
    }
    co_await Machine().power.ShutDown();
}

Task<> MainPage::SwitchOffAsOwed()
{
    const bool shutDown = std::exchange(m_shutDownOwed, false);
    m_switchOffOwed = false;
    std::optional<platform::Failure> failure;
    if (shutDown)
        failure = co_await platform::FailureOf(ShutDown());
    else
        failure = co_await platform::FailureOf(SwitchOffAndSay());
    if (failure)
        ShowStatus(failure->Message());
}

} // namespace app
