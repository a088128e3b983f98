#include "bin/program.h"
#include "sim/robot.h"
#include "support/command.h"
#include "support/files.h"

#include <gmock/gmock.h>

#include <csignal>

namespace {

using testing::HasSubstr;
using testing::Not;
using testing::StartsWith;

/// As an owner would start a program on the board, before the window system is set up.
const std::string kNoDisplay = "env -u DISPLAY -u WAYLAND_DISPLAY -u QT_QPA_PLATFORM";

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

        EXPECT_EQ(RunBuilt(program, "--help", "stdout", kNoDisplay).output, help.output) << program;
    }
}

TEST(Program, SaysThatItHasNoScreenAndEnds)
{
    // As on a board whose framebuffer is missing, or is not one.
    for (const std::string program : {"cube-robot", "cube-robot-sim"})
        for (const char* framebuffer : {"/nonexistent/fb0", "/dev/null"})
        {
            const auto result =
                RunBuilt(program, std::string("-platform linuxfb:fb=") + framebuffer, "stderr", kNoDisplay);
            EXPECT_EQ(result.exitCode, EXIT_FAILURE) << program << " " << framebuffer;
            EXPECT_THAT(result.output, HasSubstr(program + ": no screen to show the window on: the platform linuxfb "
                                                           "has found none\n"))
                << program << " " << framebuffer;
        }
}

TEST(Program, TakesWhatQtTakesAndRefusesAllElseBeforeItNeedsADisplay)
{
    // Without a display Qt ends the program when it cannot connect: so an option got as far as Qt. The X11 options
    // are taken because xcb is the platform that Qt starts when none is asked for.
    struct Row
    {
        std::string program;
        std::string arguments;
        std::string unknown; ///< Empty where all are taken.
    };
    const std::vector<Row> rows{
        {"cube-robot", "-title X", ""},
        {"cube-robot", "-icon x --geometry 640x480", ""},
        {"cube-robot", "-platform xcb -title X --platform xcb", ""},
        {"cube-robot", "-display :99 -name robot -visual 33 -nograb --dograb", ""},
        {"cube-robot", "-qwindowtitle X -platformtheme x --plugin y -qwindowgeometry", ""},
        {"cube-robot", "-session abc --session abc -style fusion -style=fusion --stylesheet=x.qss", ""},
        {"cube-robot", "-qmljsdebugger=port:1234 -reverse --widgetcount -testability", ""},
        // Qt goes through the arguments several times, so an option is not always the value of the one before it.
        {"cube-robot", "-name -qwindowtitle X robot", ""},
        {"cube-robot", "-stylesheet -reverse x.qss", ""},
        {"cube-robot", "-style -qmljsdebugger x", "-style"},

        {"cube-robot", "--platform=offscreen", "--platform=offscreen"},
        {"cube-robot", "-platform=linuxfb", "-platform=linuxfb"},
        {"cube-robot", "-platformtheme=x", "-platformtheme=x"},
        {"cube-robot", "-session=abc", "-session=abc"},
        {"cube-robot", "-qwindowtitle=X", "-qwindowtitle=X"},
        {"cube-robot", "-title=X -display=:0", "-title=X"},
        {"cube-robot", "-reverse=1", "-reverse=1"},
        {"cube-robot", "--nograb=1", "--nograb=1"},
        {"cube-robot", "-title X -session", "-session"},
        {"cube-robot", "-style", "-style"},
        {"cube-robot", "-display", "-display"},
        {"cube-robot", "-sync", "-sync"},
        {"cube-robot", "-ncols 8", "-ncols"},
        {"cube-robot", "---style fusion", "---style"},
        {"cube-robot", "-Reverse", "-Reverse"},
        {"cube-robot", "- --", "-"},
        {"cube-robot", "-platform offscreen -title X", "-title"},
        {"cube-robot", "--hlep", "--hlep"},
        {"cube-robot", "--bogus -platform offscreen", "--bogus"},
        {"cube-robot", "-style=fusion extra", "extra"},
        {"cube-robot-sim", "-title X", "-title"},
        {"cube-robot-sim", "-platform=offscreen", "-platform=offscreen"},
        {"cube-robot-sim", "-session", "-session"},
        {"cube-robot-sim", "--hlep", "--hlep"},
        {"cube-robot-sim", "-reverse=1", "-reverse=1"},
    };
    for (const Row& row : rows)
    {
        const std::string usage = RunBuilt(row.program, "--help", "stdout", kNoDisplay).output;
        const auto result = RunBuilt(row.program, row.arguments, "stderr", kNoDisplay);
        const std::string context = row.program + " " + row.arguments;
        if (row.unknown.empty())
        {
            EXPECT_EQ(result.exitCode, 128 + SIGABRT) << context;
            EXPECT_THAT(result.output, HasSubstr("could not connect to display")) << context;
            EXPECT_THAT(result.output, Not(HasSubstr("unknown option"))) << context;
        }
        else
        {
            EXPECT_EQ(result.exitCode, 2) << context;
            EXPECT_EQ(result.output, row.program + ": unknown option " + row.unknown + "\n\n" + usage) << context;
        }
    }
}

} // namespace
