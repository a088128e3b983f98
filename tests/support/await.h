/// Lets a test wait for an awaited operation.
#pragma once

#include "platform/clock.h"
#include "platform/failure.h"
#include "platform/task.h"

#include <optional>
#include <stdexcept>
#include <string>

namespace support {

/// Lets virtual time pass until the task has ended, and gives its result or throws its exception.
template <typename T>
T Await(platform::VirtualClock& clock, platform::Task<T> task)
{
    if (!clock.RunUntil([&] { return task.isReady(); }))
        throw std::logic_error("The awaited operation never ended.");
    return task.operator co_await().await_resume();
}

/// The message with which the task fails, or nothing when it succeeds.
template <typename T>
std::optional<std::string> FailureMessage(platform::VirtualClock& clock, platform::Task<T> task)
{
    try
    {
        Await(clock, std::move(task));
        return std::nullopt;
    }
    catch (const std::exception& error)
    {
        return error.what();
    }
}

} // namespace support
