/// An owning file descriptor.
#pragma once

#include <unistd.h>

#include <cerrno>
#include <utility>

namespace files {

/// Closes its descriptor, leaving errno as it was. A negative one, as a failed `open` gives it, stands for none.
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

    /// Gives the descriptor up to the caller, who closes it.
    int Release() { return std::exchange(m_descriptor, -1); }

    void Close()
    {
        if (!*this)
            return;
        const int error = errno;
        ::close(std::exchange(m_descriptor, -1));
        errno = error;
    }

private:
    int m_descriptor = -1;
};

} // namespace files
