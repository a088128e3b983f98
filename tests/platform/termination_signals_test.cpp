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

TEST(TerminationSignals, EndTheProgramButForOneThatItWasStartedWithIgnored)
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
}

} // namespace
