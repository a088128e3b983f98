/// Owning file descriptors, and the errors of system calls.
#pragma once

#include <unistd.h>

#include <cerrno>
#include <string>
#include <system_error>
#include <utility>

namespace platform::linux {

/// Throws a std::system_error that reads "<what>: <the system's words for the error>".
[[noreturn]] inline void ThrowSystemError(const std::string& what, int error = errno)
{
    throw std::system_error(error, std::generic_category(), what);
}

/// Closes its descriptor. A negative one, as a failed `open` gives it, stands for none.
class FileDescriptor
{
public:
    FileDescriptor() = default;
    explicit FileDescriptor(int descriptor) : m_descriptor(descriptor) {}
    FileDescriptor(FileDescriptor&& other) noexcept : m_descriptor(std::exchange(other.m_descriptor, -1)) {}
    ~FileDescriptor() { Close(); }

    FileDescriptor& operator=(FileDescriptor&& other) noexcept
    {
        const int taken = std::exchange(other.m_descriptor, -1);
        Close();
        m_descriptor = taken;
        return *this;
    }

    int Get() const { return m_descriptor; }
    explicit operator bool() const { return m_descriptor >= 0; }

    void Close()
    {
        if (*this)
            ::close(std::exchange(m_descriptor, -1));
    }

private:
    int m_descriptor = -1;
};

} // namespace platform::linux
