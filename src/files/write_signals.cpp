/*
 * Makes a write whose reader has gone come back as an error instead of ending the program.
 * IgnoreWriteSignals does so for the whole process by disposition, while NoBrokenPipeSignal does
 * so for one thread by blocking SIGPIPE between its constructor and destructor. RaisesPipeSignal
 * tells from the file's type and the current disposition whether that is needed.
 */
#include "files/write_signals.h"

#include <pthread.h>
#include <sys/stat.h>

#include <cerrno>
#include <ctime>

namespace files {
namespace {

sigset_t PipeSignal()
{
    sigset_t set;
    sigemptyset(&set);
    sigaddset(&set, SIGPIPE);
    return set;
}

} // namespace

void IgnoreWriteSignals()
{
    signal(SIGPIPE, SIG_IGN);
    signal(SIGXFSZ, SIG_IGN);
}

bool RaisesPipeSignal(int file)
{
    struct stat status
    {};
    if (fstat(file, &status) != 0 || !(S_ISFIFO(status.st_mode) || S_ISSOCK(status.st_mode)))
        return false;
    struct sigaction action
    {};
    return sigaction(SIGPIPE, nullptr, &action) != 0 || action.sa_handler != SIG_IGN;
}

NoBrokenPipeSignal::NoBrokenPipeSignal(bool needed) : m_needed(needed)
{
    if (!m_needed)
        return;
    const int error = errno;
    sigset_t pending;
    m_waiting = sigpending(&pending) == 0 && sigismember(&pending, SIGPIPE) == 1;
    const sigset_t pipe = PipeSignal();
    pthread_sigmask(SIG_BLOCK, &pipe, &m_mask);
    errno = error;
}

NoBrokenPipeSignal::~NoBrokenPipeSignal()
{
    if (!m_needed)
        return;
    // Keeps the errno of the write that failed.
    const int error = errno;
    // A SIGPIPE still pending when the old mask returns could be delivered then, so it is taken
    // first; the zero timeout keeps this from waiting where none was raised.
    if (!m_waiting)
    {
        const sigset_t pipe = PipeSignal();
        constexpr timespec kNoWait{};
        sigtimedwait(&pipe, nullptr, &kNoWait);
    }
    pthread_sigmask(SIG_SETMASK, &m_mask, nullptr);
    errno = error;
}

} // namespace files
