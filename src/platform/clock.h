/// Every delay and timer of the program goes through a Clock, so that tests need not wait.
#pragma once

#include "platform/task.h"

#include <QElapsedTimer>
#include <QTimer>

#include <chrono>
#include <exception>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <utility>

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

namespace detail {

template <typename T>
struct Race
{
    Event ended;
    std::optional<T> result;
    std::exception_ptr failure;
};

template <typename T>
Task<> Finish(std::shared_ptr<Race<T>> race, Task<T> task)
{
    try
    {
        race->result.emplace(co_await std::move(task));
    }
    catch (...)
    {
        race->failure = std::current_exception();
    }
    race->ended.Signal();
}

} // namespace detail

/// Awaits the task for at most `bound` of the clock's time, and gives nothing once that has passed. The task then runs
/// on to its end unseen: its result is dropped, which closes what it holds, and its failure is lost.
template <typename T>
Task<std::optional<T>> WithinBound(Clock& clock, Milliseconds bound, Task<T> task)
{
    const auto race = std::make_shared<detail::Race<T>>();
    detail::Finish(race, std::move(task));
    const Timer giveUp = clock.After(bound, [ended = race->ended] { ended.Signal(); });
    co_await race->ended;
    if (race->failure)
        std::rethrow_exception(race->failure);
    co_return std::exchange(race->result, std::nullopt);
}

} // namespace platform
