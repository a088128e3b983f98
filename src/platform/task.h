/// Awaited operations. All of them start at once, run on the UI thread and resume there.
#pragma once

#include <QCoroTask>

#include <coroutine>
#include <memory>
#include <utility>

namespace platform {

/// Dropping a Task does not cancel it: the operation runs on to its end, and its failure is lost.
///
/// Three faults of g++ 12 to mind: `co_return member;` moves from the member, so return a copy; a lambda or an
/// aggregate that owns something is destroyed twice if it is written inside a `co_await`, so name it first; and a
/// conditional expression inside a `co_await` frees the task that it chooses while that still runs, so use `if`.
template <typename T = void>
using Task = QCoro::Task<T>;

/// Something that happens once, and that one coroutine can await. Copies stand for the same event.
class Event
{
public:
    /// Resumes the waiting coroutine before it returns.
    void Signal() const
    {
        m_state->happened = true;
        if (const auto waiter = std::exchange(m_state->waiter, nullptr))
            waiter.resume();
    }

    bool await_ready() const { return m_state->happened; }
    void await_suspend(std::coroutine_handle<> waiter) const { m_state->waiter = waiter; }
    void await_resume() const {}

private:
    struct State
    {
        bool happened = false;
        std::coroutine_handle<> waiter;
    };
    std::shared_ptr<State> m_state = std::make_shared<State>();
};

} // namespace platform
