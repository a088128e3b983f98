#include "platform/clock.h"

#include <QCoreApplication>

#include <algorithm>

namespace platform {

Timer Clock::After(Milliseconds delay, std::function<void()> call)
{
    Timer timer = std::make_shared<Timer::element_type>(std::move(call));
    m_calls.emplace(Now() + std::max(delay, Milliseconds::zero()), timer);
    OnScheduled();
    return timer;
}

Task<> Clock::Delay(Milliseconds delay)
{
    Event elapsed;
    const Timer timer = After(delay, [elapsed] { elapsed.Signal(); });
    co_await elapsed;
}

std::optional<Milliseconds> Clock::NextDue()
{
    while (!m_calls.empty() && m_calls.begin()->second.expired())
        m_calls.erase(m_calls.begin());
    if (m_calls.empty())
        return std::nullopt;
    return m_calls.begin()->first;
}

void Clock::MakeNextCall()
{
    if (const Timer call = m_calls.extract(m_calls.begin()).mapped().lock())
        (*call)();
}

RealClock::RealClock(int speed) : m_speed(speed)
{
    m_elapsed.start();
    m_alarm.setSingleShot(true);
    m_alarm.setTimerType(Qt::PreciseTimer);
    m_alarm.callOnTimeout([this] {
        if (const auto due = NextDue(); due && *due <= Now())
            MakeNextCall();
        OnScheduled();
    });
}

Milliseconds RealClock::Now() const
{
    return std::chrono::duration_cast<Milliseconds>(std::chrono::nanoseconds(m_elapsed.nsecsElapsed()) * m_speed);
}

void RealClock::OnScheduled()
{
    if (const auto due = NextDue())
        m_alarm.start(std::max((*due - Now() + Milliseconds(m_speed - 1)) / m_speed, Milliseconds::zero()));
}

void VirtualClock::Advance(Milliseconds span)
{
    const Milliseconds end = m_now + span;
    QCoreApplication::processEvents();
    for (auto due = NextDue(); due && *due <= end; due = NextDue())
    {
        m_now = *due;
        MakeNextCall();
        QCoreApplication::processEvents();
    }
    m_now = end;
}

bool VirtualClock::RunUntil(const std::function<bool()>& done, Milliseconds patience)
{
    QTimer deadline;
    deadline.setSingleShot(true);
    deadline.start(patience);

    while (deadline.isActive())
    {
        QCoreApplication::processEvents();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        if (done())
            return true;
        if (const auto due = NextDue())
        {
            m_now = *due;
            MakeNextCall();
        }
        else if (deadline.isActive())
            QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents);
    }
    return false;
}

} // namespace platform
