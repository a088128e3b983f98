#include "bin/program.h"
#include "sim/robot.h"
#include "support/command.h"
#include "support/files.h"

#include <gmock/gmock.h>

#include <csignal>

namespace {

using testing::HasSubstr;
using testing::StartsWith;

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

/// Runs a program built beside the tests, with a time limit and settings of its own, and keeps one stream of its
/// output.
support::CommandResult RunBuilt(const std::string& program, const std::string& arguments, const std::string& stream,
                                const std::string& environment = "")
{
    static const support::TempFolder home;
    const std::string path = QCoreApplication::applicationDirPath().toStdString() + "/" + program;
    const std::string dropped = stream == "stdout" ? "2>/dev/null" : "2>&1 >/dev/null";
    return support::RunCommand({"sh", "-c",
                                "HOME='" + home.Path().string() + "' XDG_CONFIG_HOME='" + home.Path().string() + "' " +
                                    environment + " timeout 60 '" + path + "' " + arguments + " " + dropped});
}

TEST(Program, ExplainsItselfAndRefusesOptionsThatNeitherItNorQtKnows)
{
    for (const std::string program : {"cube-robot", "cube-robot-sim"})
    {
        const auto help = RunBuilt(program, "-platform offscreen --help", "stdout");
        EXPECT_EQ(help.exitCode, 0) << program;
        EXPECT_THAT(help.output, StartsWith("Usage: " + program + " [option]...\n")) << program;
        for (const char* topic : {"settings.txt", ".pdf", "QT_QPA_PLATFORM", "--help"})
            EXPECT_THAT(help.output, HasSubstr(topic)) << program;

        for (const char* unknown : {"--bogus", "extra"})
        {
            EXPECT_EQ(RunBuilt(program, std::string("-platform offscreen ") + unknown, "stdout").output, "");
            const auto refusal = RunBuilt(program, std::string("-platform offscreen ") + unknown, "stderr");
            EXPECT_EQ(refusal.exitCode, 2) << program << " " << unknown;
            EXPECT_THAT(refusal.output, HasSubstr(program + ": unknown option " + unknown + "\n\n" + help.output))
                << program << " " << unknown;
        }

        // Without a display, and without Qt's options before them, as an owner would mistype them on the board.
        const std::string noDisplay = "env -u DISPLAY -u WAYLAND_DISPLAY -u QT_QPA_PLATFORM";
        for (const char* arguments : {"--hlep", "--bogus -platform offscreen", "-style=fusion extra", "-reverse=1"})
        {
            const auto refusal = RunBuilt(program, arguments, "stderr", noDisplay);
            EXPECT_EQ(refusal.exitCode, 2) << program << " " << arguments;
            EXPECT_THAT(refusal.output, StartsWith(program + ": unknown option ")) << program << " " << arguments;
            EXPECT_THAT(refusal.output, HasSubstr(help.output)) << program << " " << arguments;
        }
        EXPECT_EQ(RunBuilt(program, "--help", "stdout", noDisplay).output, help.output) << program;
    }
}

} // namespace
