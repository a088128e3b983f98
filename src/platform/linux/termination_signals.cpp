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

void HandleWith(void (*handler)(int))
{
    struct sigaction action = {};
    action.sa_handler = handler;
    action.sa_flags = SA_RESTART;
    for (const int number : {SIGINT, SIGTERM, SIGHUP})
        sigaction(number, &action, nullptr);
}

} // namespace

TerminationSignals::TerminationSignals(std::function<void()> onSignal)
    : m_event(eventfd(0, EFD_CLOEXEC | EFD_NONBLOCK)), m_signalled(m_event.Get(), QSocketNotifier::Read)
{
    if (!m_event)
        ThrowSystemError("Cannot watch for signals");
    QObject::connect(&m_signalled, &QSocketNotifier::activated, [this, onSignal = std::move(onSignal)] {
        eventfd_t count = 0;
        eventfd_read(m_event.Get(), &count);
        onSignal();
    });
    wakeUp = m_event.Get();
    HandleWith(OnSignal);
}

TerminationSignals::~TerminationSignals()
{
    HandleWith(SIG_DFL);
}

} // namespace platform::linux
