#include "platform/linux/termination_signals.h"

#include <QCoreApplication>
#include <gtest/gtest.h>

#include <csignal>

namespace {

void (*HandlerOf(int number))(int)
{
    struct sigaction action = {};
    sigaction(number, nullptr, &action);
    return action.sa_handler;
}

TEST(TerminationSignals, EndTheProgramButForAHangUpOrAnInterruptThatItWasStartedWithIgnored)
{
    // As nohup starts a program: a hang-up is ignored, and the other signals end it as ever.
    std::signal(SIGHUP, SIG_IGN);
    int requests = 0;
    {
        const platform::linux::TerminationSignals termination([&] { ++requests; });
        std::raise(SIGHUP);
        QCoreApplication::processEvents();
        EXPECT_EQ(requests, 0);
        std::raise(SIGTERM);
        QCoreApplication::processEvents();
        EXPECT_EQ(requests, 1);
    }
    EXPECT_EQ(HandlerOf(SIGHUP), SIG_IGN);
    EXPECT_EQ(HandlerOf(SIGTERM), SIG_DFL);

    std::signal(SIGHUP, SIG_DFL);
    {
        const platform::linux::TerminationSignals termination([&] { ++requests; });
        std::raise(SIGHUP);
        QCoreApplication::processEvents();
        EXPECT_EQ(requests, 2);
    }
    EXPECT_EQ(HandlerOf(SIGHUP), SIG_DFL);

    // What a service manager or a wrapper that shields itself sends to stop it: the servos are switched off.
    std::signal(SIGTERM, SIG_IGN);
    {
        const platform::linux::TerminationSignals termination([&] { ++requests; });
        std::raise(SIGTERM);
        QCoreApplication::processEvents();
        EXPECT_EQ(requests, 3) << "a termination that it was started with ignored";
    }
    std::signal(SIGTERM, SIG_DFL);
}

} // namespace
