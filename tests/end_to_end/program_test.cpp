#include "bin/program.h"
#include "sim/robot.h"

#include <gtest/gtest.h>

#include <csignal>

namespace {

TEST(Program, EndsOnASignalWithTheArmsStoppedAndTheServosOff)
{
    for (const int signal : {SIGINT, SIGTERM})
    {
        platform::RealClock clock(2);
        sim::Robot robot(clock);
        platform::SettingsStore settings;
        sim::Robot::Calibrate(settings);
        platform::Machine machine = robot.Machine(settings);

        QTimer finger;
        finger.callOnTimeout([&] {
            for (QWidget* window : QApplication::topLevelWidgets())
                if (auto* button = window->findChild<QAbstractButton*>("RunButton"))
                    button->click();
        });
        finger.start(10);
        robot.controller.onMotion = [&] {
            finger.stop();
            if (!robot.IsReleased())
                std::raise(signal);
        };

        EXPECT_EQ(Program(machine), 0);
        EXPECT_EQ(robot.Motions().size(), 5U) << "the grip and the release";
        EXPECT_TRUE(robot.IsReleased());
        EXPECT_FALSE(robot.IsPowered() || robot.serial.IsOpen());
    }
}

} // namespace
