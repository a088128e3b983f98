/*
 * Checks what LogindPower sends over D-Bus and how it words a failure. FakeLogind listens on a
 * Unix socket in a temporary folder, records each message it handles and answers with an empty
 * reply or a refusal. The connection from Connect() goes to the LogindPower under test.
 */
#include "platform/linux/logind_power.h"
#include "support/await.h"
#include "support/files.h"

#include <QDBusMessage>
#include <QDBusServer>
#include <QDBusVirtualObject>
#include <gmock/gmock.h>

namespace platform::linux {
namespace {

using support::FailureMessage;

/// Stands in for logind at the far end of a private socket: no bus is involved.
class FakeLogind : public QDBusVirtualObject
{
public:
    FakeLogind()
    {
        connect(&m_server, &QDBusServer::newConnection, this, [this](QDBusConnection peer) {
            m_serving = peer.registerVirtualObject("/org/freedesktop/login1", this);
        });
    }

    ~FakeLogind() override { QDBusConnection::disconnectFromPeer(m_server.address()); }

    QDBusConnection Connect(VirtualClock& clock)
    {
        // The address serves as the connection's name too, by which the destructor closes it.
        const QDBusConnection connection = QDBusConnection::connectToPeer(m_server.address(), m_server.address());
        // The server learns of its peer through the event loop. Without this wait a request could
        // arrive before the object is registered.
        EXPECT_TRUE(clock.RunUntil([this] { return m_serving; }));
        return connection;
    }

    QString introspect(const QString&) const override { return {}; }

    bool handleMessage(const QDBusMessage& message, const QDBusConnection& connection) override
    {
        requests.push_back(message);
        return connection.send(refuses ? message.createErrorReply(QDBusError::AccessDenied, "Permission denied")
                                       : message.createReply());
    }

    bool refuses = false;
    std::vector<QDBusMessage> requests;

private:
    support::TempFolder m_folder;
    // Declared after the folder, so that the folder exists before the server listens and outlives
    // it.
    QDBusServer m_server{QString::fromStdString("unix:path=" + (m_folder / "socket").string())};
    bool m_serving = false;
};

TEST(LogindPower, AsksForPowerOffAndPassesARefusalOn)
{
    VirtualClock clock;
    FakeLogind logind;
    LogindPower power(logind.Connect(clock));

    EXPECT_EQ(FailureMessage(clock, power.ShutDown()), std::nullopt);
    ASSERT_EQ(logind.requests.size(), 1);
    EXPECT_EQ(logind.requests[0].interface().toStdString(), "org.freedesktop.login1.Manager");
    EXPECT_EQ(logind.requests[0].member().toStdString(), "PowerOff");
    // False tells logind not to ask the user for authorisation.
    EXPECT_TRUE(logind.requests[0].arguments() == QVariantList{false});

    logind.refuses = true;
    EXPECT_EQ(FailureMessage(clock, power.ShutDown()), "Cannot shut down: Permission denied");
}

TEST(LogindPower, FailsWithoutABus)
{
    VirtualClock clock;
    // No connection has this name, so the object is a disconnected one. The text after the colon
    // is Qt's own.
    LogindPower power(QDBusConnection("never connected"));
    EXPECT_EQ(FailureMessage(clock, power.ShutDown()), "Cannot shut down: Not connected to D-Bus server");
}

} // namespace
} // namespace platform::linux
