#include "platform/failure.h"

#include <cxxabi.h>

#include <cstdlib>
#include <string_view>
#include <typeinfo>

namespace platform {
namespace {

constexpr const char* kUnknownFailure = "Unknown error.";

std::string TypeOf(const std::exception& error)
{
    const char* mangled = typeid(error).name();
    const std::unique_ptr<char, decltype(&std::free)> readable(abi::__cxa_demangle(mangled, nullptr, nullptr, nullptr),
                                                               &std::free);
    std::string_view name = readable ? readable.get() : mangled;

    // std::throw_with_nested wraps the thrown type in a template of its own.
    if (dynamic_cast<const std::nested_exception*>(&error) && name.ends_with('>'))
    {
        name.remove_prefix(name.find('<') + 1);
        name.remove_suffix(1);
    }
    return std::string(name);
}

} // namespace

Task<std::optional<Failure>> FailureOf(Task<> task)
{
    std::optional<Failure> failure;
    try
    {
        co_await task;
    }
    catch (...)
    {
        failure.emplace(std::current_exception());
    }
    co_return failure;
}

std::string Failure::Message() const
{
    try
    {
        Rethrow();
    }
    catch (const std::exception& error)
    {
        return error.what();
    }
    catch (...)
    {
        return kUnknownFailure;
    }
}

std::string Failure::Trace() const
{
    try
    {
        Rethrow();
    }
    catch (const std::exception& error)
    {
        std::string trace = TypeOf(error) + ": " + error.what();
        const auto* nested = dynamic_cast<const std::nested_exception*>(&error);
        if (nested && nested->nested_ptr())
            trace += "\r\ncaused by " + Failure(nested->nested_ptr()).Trace();
        return trace;
    }
    catch (...)
    {
        return kUnknownFailure;
    }
}

} // namespace platform
