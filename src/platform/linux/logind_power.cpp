#include "platform/linux/logind_power.h"

#include "platform/worker.h"

#include <QDBusMessage>

#include <stdexcept>

namespace platform::linux {

Task<> LogindPower::ShutDown()
{
    return RunOnWorker([bus = m_bus] {
        QDBusMessage request = QDBusMessage::createMethodCall("org.freedesktop.login1", "/org/freedesktop/login1",
                                                              "org.freedesktop.login1.Manager", "PowerOff");
        // The robot has no keyboard to type a password on.
        constexpr bool kAskForPassword = false;
        request << kAskForPassword;

        const QDBusMessage reply = bus.call(request);
        if (reply.type() != QDBusMessage::ReplyMessage)
            throw std::runtime_error("Cannot shut down: " + reply.errorMessage().toStdString());
    });
}

} // namespace platform::linux
