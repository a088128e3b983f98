/// Turns the signals that would kill the program into a request to end in good order.
#pragma once

#include "platform/linux/file_descriptor.h"

#include <QSocketNotifier>

#include <functional>
#include <vector>

namespace platform::linux {

/// While it lives, SIGINT, SIGTERM and SIGHUP call `onSignal` from the event loop. SIGINT or SIGHUP that the program
/// was started with ignored, as nohup does with SIGHUP, stays ignored. There can be only one at a time.
class TerminationSignals
{
public:
    explicit TerminationSignals(std::function<void()> onSignal);
    ~TerminationSignals();
    TerminationSignals(const TerminationSignals&) = delete;
    TerminationSignals& operator=(const TerminationSignals&) = delete;

private:
    FileDescriptor m_event;
    QSocketNotifier m_signalled;
    std::vector<int> m_watched;
};

} // namespace platform::linux
