/// Every delay and timer of the program goes through a Clock, so that tests need not wait.
#pragma once

#include "platform/task.h"

#include <QElapsedTimer>
#include <QTimer>

#include <chrono>
#include <functional>
#include <map>
#include <memory>
#include <optional>

namespace platform {

using Milliseconds = std::chrono::milliseconds;

/// Keeps a pending call alive. Resetting, replacing or destroying it cancels the call.
using Timer = std::shared_ptr<const std::function<void()>>;

/// Calls are made on the UI thread in the order of their times, and those of equal times in the order of asking.
class Clock
{
public:
    virtual ~Clock() = default;

    /// The time since the clock was made.
    virtual Milliseconds Now() const = 0;

    [[nodiscard]] Timer After(Milliseconds delay, std::function<void()> call);
    Task<> Delay(Milliseconds delay);

protected:
    /// When the earliest pending call is due.
    std::optional<Milliseconds> NextDue();
    void MakeNextCall();
    virtual void OnScheduled() {}

private:
    std::multimap<Milliseconds, Timer::weak_type> m_calls;
};

/// Time as it passes, or `speed` times as fast.
class RealClock final : public Clock
{
public:
    explicit RealClock(int speed = 1);

    Milliseconds Now() const override;

private:
    void OnScheduled() override;

    int m_speed;
    QElapsedTimer m_elapsed;
    QTimer m_alarm;
};

/// Time that stands still until it is told to pass.
class VirtualClock final : public Clock
{
public:
    Milliseconds Now() const override { return m_now; }

    /// Lets exactly this much time pass. It does not wait for workers.
    void Advance(Milliseconds span);

    /// Runs the event loop until `done`, jumping to the next pending call whenever there is nothing else to do.
    /// Returns false if that has not happened after `patience` of real time.
    [[nodiscard]] bool RunUntil(const std::function<bool()>& done, Milliseconds patience = std::chrono::minutes(2));

private:
    Milliseconds m_now{};
};

} // namespace platform
