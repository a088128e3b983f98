/// Exceptions as values: a coroutine cannot await inside a catch block, and cleaning up after a failure takes awaiting.
#pragma once

#include "platform/task.h"

#include <exception>
#include <optional>
#include <string>

namespace platform {

/// A caught exception.
class Failure
{
public:
    explicit Failure(std::exception_ptr exception) : m_exception(std::move(exception)) {}

    std::string Message() const;

    /// The exception's type and message, then one line for each cause nested in it with std::throw_with_nested.
    std::string Trace() const;

    [[noreturn]] void Rethrow() const { std::rethrow_exception(m_exception); }
    const std::exception_ptr& Exception() const { return m_exception; }

private:
    std::exception_ptr m_exception;
};

/// Awaits the task and tells how it failed, if it did.
Task<std::optional<Failure>> FailureOf(Task<> task);

} // namespace platform
