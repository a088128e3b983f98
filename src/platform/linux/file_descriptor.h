/// Owning file descriptors, and the errors of system calls.
#pragma once

#include "files/file_descriptor.h"

#include <cerrno>
#include <string>
#include <system_error>

namespace platform::linux {

/// Throws a std::system_error that reads "<what>: <the system's words for the error>".
[[noreturn]] inline void ThrowSystemError(const std::string& what, int error = errno)
{
    throw std::system_error(error, std::generic_category(), what);
}

using files::FileDescriptor;

} // namespace platform::linux
