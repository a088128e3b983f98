/// Long computations and blocking calls, moved off the UI thread.
#pragma once

#include "platform/task.h"

#include <functional>
#include <future>
#include <type_traits>

namespace platform {

/// Runs `work`, which must not throw, on a thread of the pool, and then signals the event on the UI thread.
Event StartWorker(std::function<void()> work);

/// Runs `work` on a worker thread. Its result or its exception, type and message intact, arrives on the UI thread.
template <typename Work>
Task<std::invoke_result_t<Work>> RunOnWorker(Work work)
{
    std::packaged_task<std::invoke_result_t<Work>()> job(std::move(work));
    auto outcome = job.get_future();
    Event finished = StartWorker(std::ref(job));
    co_await finished;
    co_return outcome.get();
}

} // namespace platform
