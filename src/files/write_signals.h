/// Writes that fail, as failures to report rather than signals that end the program.
#pragma once

#include <signal.h>

namespace files {

/// For the whole program: a write whose reader has gone fails with EPIPE, and one past the limit on the size of files
/// with EFBIG. To be called first thing in main; programs that it starts inherit it.
void IgnoreWriteSignals();

/// Whether a write to `file` whose reader has gone would raise SIGPIPE: it is a pipe or a socket, and the program does
/// not ignore the signal.
bool RaisesPipeSignal(int file);

/// Within its scope, a write of this thread whose reader has gone fails with EPIPE whatever the program does with
/// SIGPIPE; the signal that it raises is taken back, unless one was already waiting. Does nothing unless `needed`.
class NoBrokenPipeSignal
{
public:
    explicit NoBrokenPipeSignal(bool needed = true);
    ~NoBrokenPipeSignal();
    NoBrokenPipeSignal(const NoBrokenPipeSignal&) = delete;
    NoBrokenPipeSignal& operator=(const NoBrokenPipeSignal&) = delete;

private:
    sigset_t m_mask{};
    bool m_needed;
    bool m_waiting = false;
};

} // namespace files
