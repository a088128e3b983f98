#include "platform/linux/termination_signals.h"

#include <sys/eventfd.h>

#include <atomic>
#include <cerrno>
#include <csignal>

namespace platform::linux {
namespace {

std::atomic<int> wakeUp = -1;

void OnSignal(int)
{
    const int interruptedErrno = errno;
    eventfd_write(wakeUp, 1);
    errno = interruptedErrno;
}

void HandleWith(void (*handler)(int), const std::vector<int>& numbers)
{
    struct sigaction action = {};
    action.sa_handler = handler;
    action.sa_flags = SA_RESTART;
    for (const int number : numbers)
        sigaction(number, &action, nullptr);
}

/// The signals that end the program: a termination always, so that whoever stops it has the servos switched off, and
/// a hang-up or an interrupt unless it was started with it ignored, as nohup and a shell's background jobs are.
std::vector<int> Watched()
{
    std::vector<int> numbers{SIGTERM};
    for (const int number : {SIGINT, SIGHUP})
    {
        struct sigaction action = {};
        if (sigaction(number, nullptr, &action) != 0 || action.sa_handler != SIG_IGN)
            numbers.push_back(number);
    }
    return numbers;
}

} // namespace

TerminationSignals::TerminationSignals(std::function<void()> onSignal)
    : m_event(eventfd(0, EFD_CLOEXEC | EFD_NONBLOCK)), m_signalled(m_event.Get(), QSocketNotifier::Read),
      m_watched(Watched())
{
    if (!m_event)
        ThrowSystemError("Cannot watch for signals");
    QObject::connect(&m_signalled, &QSocketNotifier::activated, [this, onSignal = std::move(onSignal)] {
        eventfd_t count = 0;
        eventfd_read(m_event.Get(), &count);
        onSignal();
    });
    wakeUp = m_event.Get();
    HandleWith(OnSignal, m_watched);
}

TerminationSignals::~TerminationSignals()
{
    HandleWith(SIG_DFL, m_watched);
}

} // namespace platform::linux
