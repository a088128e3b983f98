// Stop, Open, switching the servos off, and the long press that shuts the machine down.

#include "app/pages/main_page.h"
#include "app/sequences/motions.h"
#include "app/sequences/switch_off.h"
#include "app/shell/frame.h"
#include "platform/power.h"

#include <optional>
#include <utility>

namespace app {
namespace {

constexpr platform::Milliseconds kLongPress{3000};

/// How long the switch-off waits before it opens the controller again after an opening that failed.
constexpr platform::Milliseconds kRetryPause{500};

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
    ForgetShutDown();
    if (_maestro)
        _maestro->m_bStop = true;
}

Task<> MainPage::OpenPosition_Click()
{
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
    ShowStatus(kSwitchingOff);
    AskToSwitchOff(false);
    co_return;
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

void MainPage::AskToSwitchOff(bool shutDown)
{
    ++m_switchOffs;
    const platform::Milliseconds now = Machine().clock.Now();
    const bool standing = m_switchOff.has_value();
    // A page that is being left starts nothing: unloading and closing switch off what is left.
    if (!standing && m_pageLeaving)
    {
        LeaveServosOn({});
        return;
    }
    if (standing)
        ++m_switchOff->asked;
    else
        m_switchOff = SwitchOffRequest{.firstOpening = RootFrame().controllerOpening.started};
    m_switchOff->shutDown = m_switchOff->shutDown || shutDown;
    m_switchOff->lastAsked = now;
    m_switchOff->stillTrying = Machine().clock.After(kLinkOpening, [this] { SayStillTrying(); });
    if (!standing)
        Start([this] { return CarryOutSwitchOff(); });
}

void MainPage::SayStillTrying()
{
    if (m_switchOff && m_waitingForLink && Machine().clock.Now() - m_switchOff->lastAsked >= kLinkOpening)
        ShowStatus(m_switchOff->lastFailure.empty() ? kStillTrying : m_switchOff->lastFailure + "\r\n" + kStillTrying);
}

Task<bool> MainPage::AwaitOpening(std::shared_ptr<ControllerOpening> opening, std::optional<platform::Event>& wake)
{
    const platform::Event woken;
    wake = woken;
    opening->WhenEnded(woken);
    co_await woken;
    wake.reset();
    co_return opening->Ended();
}

Task<bool> MainPage::SwitchOffOverPagesLink()
{
    const auto maestro = _maestro;
    if (m_manualMotions > 0)
    {
        // The motion under way is not cut short, but the stop flag ends the sequence after it.
        maestro->m_bStop = true;
        const platform::Event ended;
        m_manualMotionsEnded.push_back(ended);
        co_await ended;
    }
    co_return !co_await platform::FailureOf(maestro->SwitchOffEveryChannel());
}

Task<MainPage::NextLinkOrFailure> MainPage::NextLink()
{
    if (_maestro && !m_cannotMove)
        co_return NextLinkOrFailure{_maestro, {}};

    // The page's own opening, while it connects, or one of the switch-off's own.
    const auto opening = ControllerOpening::Join(Machine(), RootFrame().controllerOpening);
    m_waitingForLink = true;
    SayStillTrying();
    const bool ended = co_await AwaitOpening(opening, m_carrierWake);
    m_waitingForLink = false;
    if (!ended)
        co_return NextLinkOrFailure{};
    std::shared_ptr<actuation::Maestro> link;
    std::optional<platform::Failure> notOpened;
    try
    {
        link = opening->Link();
    }
    catch (...)
    {
        notOpened = platform::Failure(std::current_exception());
    }
    if (link)
        co_return NextLinkOrFailure{link, {}};

    // A lookup that began before the request may have missed a controller plugged in since.
    if (opening->Number() < m_switchOff->firstOpening)
        co_return NextLinkOrFailure{};
    if (IsNoController(*notOpened))
        co_return NextLinkOrFailure{{}, notOpened};
    m_switchOff->lastFailure = notOpened->Message();
    const platform::Event woken;
    m_carrierWake = woken;
    m_carrierRetry = Machine().clock.After(kRetryPause, [woken] { woken.Signal(); });
    co_await woken;
    m_carrierWake.reset();
    co_return NextLinkOrFailure{};
}

Task<> MainPage::CarryOutSwitchOff()
{
    // What a page's link that failed had powered, for the next link to stop too.
    std::vector<uint8_t> targeted;
    std::optional<platform::Failure> failure;
    bool done = false;
    while (!done && !failure && !m_leavingBoundPassed)
    {
        auto [link, noController] = co_await NextLink();
        failure = std::move(noController);
        if (!link)
            continue;

        const int asked = m_switchOff->asked;
        if (link == _maestro)
        {
            if (co_await SwitchOffOverPagesLink())
            {
                done = asked == m_switchOff->asked;
                continue;
            }
            // A link does not recover from a pulled cable or a lost reply, though the controller may answer again.
            targeted = _maestro->TargetedChannels();
            CloseLink();
            continue;
        }
        failure = co_await platform::FailureOf(link->SwitchOffEveryChannel(targeted));
        link->Dispose();
        done = !failure && asked == m_switchOff->asked;
    }

    const bool shutDown = m_switchOff->shutDown;
    m_switchOff.reset();
    if (!done && !failure)
    {
        LeaveServosOn(targeted);
        co_return;
    }
    // A page that never had a link shuts down without a controller too; one whose controller went away stays on.
    if (failure && !(shutDown && !_maestro && IsNoController(*failure)))
    {
        m_servosOff = false;
        failure->Rethrow();
    }
    m_servosOff = !failure;
    if (shutDown)
    {
        ShowStatus("Shutting down...");
        co_await Machine().power.ShutDown();
    }
    else if (m_connecting)
        ShowStatus(kServosOff);
    else
        ShowReadiness();
}

void MainPage::ForgetShutDown()
{
    if (m_switchOff)
        m_switchOff->shutDown = false;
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
    AskToSwitchOff(true);
    co_return;
}

} // namespace app
