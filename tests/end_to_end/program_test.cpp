#include "bin/program.h"
#include "sim/robot.h"
#include "support/command.h"
#include "support/files.h"
#include "support/virtual_display.h"

#include <gmock/gmock.h>

#include <atomic>
#include <csignal>
#include <set>
#include <thread>

namespace {

using testing::AnyOf;
using testing::EndsWith;
using testing::HasSubstr;
using testing::Not;
using testing::StartsWith;

/// As an owner would start a program on the board, before the window system is set up.
const std::string kNoDisplay = "env -u DISPLAY -u WAYLAND_DISPLAY -u XDG_SESSION_TYPE -u QT_QPA_PLATFORM";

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

/// Runs a program built beside the tests, with a time limit and settings of its own, and keeps its standard output,
/// its standard error or both.
support::CommandResult RunBuilt(const std::string& program, const std::string& arguments, const std::string& stream,
                                const std::string& environment = "", int seconds = 60)
{
    static const support::TempFolder home;
    const std::string path = QCoreApplication::applicationDirPath().toStdString() + "/" + program;
    const std::string dropped = stream == "both" ? "" : stream == "stdout" ? "2>/dev/null" : "2>&1 >/dev/null";
    return support::RunCommand({"sh", "-c",
                                "HOME='" + home.Path().string() + "' XDG_CONFIG_HOME='" + home.Path().string() + "' " +
                                    environment + " timeout " + std::to_string(seconds) + " '" + path + "' " +
                                    arguments + " " + dropped});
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

/// Where an owner may start a program, as Qt sees it.
struct Place
{
    std::string name;
    std::string environment;
};

/// A program and a bare QApplication, each given the same arguments in the same place.
struct Trial
{
    std::string program;
    std::string arguments;
    const Place* place;
    support::CommandResult qt;     ///< Standard output: what Qt leaves.
    support::CommandResult result; ///< Standard error.
};

/// How long a program that takes its arguments is left to run before it is stopped, as systemctl stop would.
constexpr int kRunSeconds = 3;
constexpr int kRefusalSeconds = 60;
constexpr int kStoppedByTimeout = 124;

/// Runs the trials, several at a time.
void RunTrials(std::vector<Trial>& trials, unsigned atOnce)
{
    std::atomic<size_t> next = 0;
    const auto work = [&] {
        for (size_t i; (i = next++) < trials.size();)
        {
            Trial& trial = trials[i];
            trial.qt = RunBuilt("bare_qt_application", trial.arguments, "stdout", trial.place->environment);
            // Only a program that is to run is stopped, so that a busy machine cannot turn a refusal into a run.
            const bool qtTakesAll = trial.qt.exitCode == 0 && trial.qt.output.empty();
            trial.result = RunBuilt(trial.program, trial.arguments, "stderr", trial.place->environment,
                                    qtTakesAll ? kRunSeconds : kRefusalSeconds);
        }
    };
    std::vector<std::jthread> workers;
    for (unsigned i = 0; i < atOnce; ++i)
        workers.emplace_back(work);
}

/// Checks that the program refused what Qt left, said so where Qt could not start, and ran otherwise. Gives which.
std::string ExpectAsQt(const Trial& trial, const std::string& usage)
{
    const std::string context = trial.program + " " + trial.arguments + ", " + trial.place->name;
    if (trial.qt.exitCode == 128 + SIGABRT)
    {
        EXPECT_EQ(trial.result.exitCode, 2) << context;
        EXPECT_THAT(trial.result.output, HasSubstr(trial.program + ": cannot reach the window system: ")) << context;
        EXPECT_THAT(trial.result.output, EndsWith("\n\n" + usage)) << context;
        return "unreachable";
    }
    EXPECT_EQ(trial.qt.exitCode, 0) << context;
    if (trial.qt.output.empty())
    {
        EXPECT_THAT(trial.result.exitCode, AnyOf(0, kStoppedByTimeout)) << context;
        EXPECT_THAT(trial.result.output, Not(HasSubstr(trial.program + ":"))) << context;
        return "ran";
    }
    const std::string left = trial.qt.output.substr(0, trial.qt.output.find('\n'));
    EXPECT_EQ(trial.result.exitCode, 2) << context;
    EXPECT_THAT(trial.result.output, EndsWith(trial.program + ": unknown option " + left + "\n\n" + usage)) << context;
    return "refused";
}

TEST(Program, RefusesWhatQtLeavesAndSaysWhyWhereQtCannotStart)
{
    const support::VirtualDisplay x;
    const std::vector<Place> places{
        {"without a display", kNoDisplay},
        {"offscreen", kNoDisplay + " QT_QPA_PLATFORM=offscreen"},
        {"on X", kNoDisplay + " DISPLAY=" + x.Name()},
    };
    // "{x}" stands for the X display of the test. Qt goes through the arguments several times, so an option is not
    // always the value of the one before it.
    const std::vector<std::string> rows{
        "",
        "-title X",
        "-icon x --geometry 640x480",
        "-platform xcb -title X --platform xcb",
        "-platform XCB",
        "-platform 'xcb;offscreen'",
        "-display {x}",
        "--display {x} -platform xcb",
        "-display :9999",
        "-display :9999 -display {x}",
        "-name robot -visual 33 -nograb --dograb",
        "-qwindowtitle X -platformtheme x --plugin y -qwindowgeometry",
        "-session abc --session abc -style fusion -style=fusion --stylesheet=x.qss",
        "-reverse --widgetcount -testability",
        "-name -qwindowtitle X robot",
        "-stylesheet -reverse x.qss",
        "-style -qmljsdebugger x",
        "--platform=offscreen",
        "-platform=linuxfb",
        "-title=X -display=:0",
        "-reverse=1",
        "-title X -session",
        "-style",
        "-display",
        "-sync",
        "---style fusion",
        "-Reverse",
        "- --",
        "-platform offscreen -title X",
        "--hlep",
        "--bogus -platform offscreen",
        "-style=fusion extra",
    };
    // The simulation runs unattended without a display, and has its own test of that.
    const std::vector<std::string> simulationRows{"", "-title X", "-platform xcb", "--hlep"};

    std::vector<Trial> trials;
    std::vector<Trial> simulationTrials;
    for (const Place& place : places)
    {
        for (std::string arguments : rows)
        {
            if (const size_t at = arguments.find("{x}"); at != std::string::npos)
                arguments.replace(at, 3, x.Name());
            trials.push_back({"cube-robot", arguments, &place});
        }
        if (&place != &places.front())
            for (const std::string& arguments : simulationRows)
                simulationTrials.push_back({"cube-robot-sim", arguments, &place});
    }
    {
        // One at a time: the simulated robots share their settings in the build folder.
        const std::jthread simulations([&] { RunTrials(simulationTrials, 1); });
        RunTrials(trials, 12);
    }

    for (const std::vector<Trial>* table : {&trials, &simulationTrials})
    {
        const std::string usage = RunBuilt(table->front().program, "--help", "stdout", kNoDisplay).output;
        std::set<std::string> endings;
        for (const Trial& trial : *table)
            endings.insert(ExpectAsQt(trial, usage));
        EXPECT_EQ(endings.size(), 3U) << "the table holds each way to end";
    }
}

TEST(Program, RunsTheSimulationUnattendedWhereNoDisplayAnswersUnlessAPlatformIsNamed)
{
    struct Row
    {
        std::string environment;
        std::string arguments;
        int exitCode;
        std::string output;
    };
    const std::vector<Row> rows{
        {kNoDisplay, "", 0, "The cube is solved.\n"},
        {kNoDisplay + " DISPLAY=:9999", "", 0, "The cube is solved.\n"},
        {kNoDisplay, "-platform xcb", 2,
         "cube-robot-sim: cannot reach the window system: the platform xcb needs an X "
         "display, and DISPLAY names none\n"},
        {kNoDisplay + " QT_QPA_PLATFORM=xcb DISPLAY=:9999", "", 2,
         "cube-robot-sim: cannot reach the window system: no X display answers at :9999\n"},
        {kNoDisplay, "-display :9999", 2, "cube-robot-sim: unknown option -display\n"},
    };
    for (const Row& row : rows)
    {
        const auto result = RunBuilt("cube-robot-sim", row.arguments, "both", row.environment);
        EXPECT_EQ(result.exitCode, row.exitCode) << row.environment << " " << row.arguments;
        EXPECT_THAT(result.output, HasSubstr(row.output)) << row.environment << " " << row.arguments;
    }
}

} // namespace
