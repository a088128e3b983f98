/// Switching the machine off through logind.
#pragma once

#include "platform/power.h"

#include <QDBusConnection>

namespace platform::linux {

class LogindPower final : public Power
{
public:
    /// Given QDBusConnection::systemBus(), this really switches the machine off.
    explicit LogindPower(const QDBusConnection& bus) : m_bus(bus) {}

    Task<> ShutDown() override;

private:
    QDBusConnection m_bus;
};

} // namespace platform::linux
