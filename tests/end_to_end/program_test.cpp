#include "bin/program.h"
#include "bin/window_system.h"
#include "sim/robot.h"
#include "support/command.h"
#include "support/files.h"
#include "support/virtual_display.h"

#include <gmock/gmock.h>

#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <unistd.h>
#include <xcb/xcb.h>

#include <array>
#include <atomic>
#include <chrono>
#include <csignal>
#include <future>
#include <set>
#include <span>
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
/// its standard error or both. One that ignores the signal to end at the limit is killed a minute after: closing may
/// wait for the solver's tables, which take a while under the sanitizers on a busy machine.
support::CommandResult RunBuilt(const std::string& program, const std::string& arguments, const std::string& stream,
                                const std::string& environment = "", int seconds = 60)
{
    static const support::TempFolder home;
    const std::string path = QCoreApplication::applicationDirPath().toStdString() + "/" + program;
    const std::string dropped = stream == "both" ? "" : stream == "stdout" ? "2>/dev/null" : "2>&1 >/dev/null";
    return support::RunCommand({"sh", "-c",
                                "HOME='" + home.Path().string() + "' XDG_CONFIG_HOME='" + home.Path().string() + "' " +
                                    environment + " timeout -k 60 " + std::to_string(seconds) + " '" + path + "' " +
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
    std::string qtPlatform;        ///< The platform that Qt started, or nothing where it started none.
    support::CommandResult result; ///< Standard error.
};

/// The platform that a bare QApplication says it started, given its standard error.
std::string StartedPlatform(const std::string& errors)
{
    const size_t at = errors.rfind("Platform: ");
    return at == std::string::npos ? "" : errors.substr(at + 10, errors.find('\n', at) - at - 10);
}

/// Whether the simulation is to run unattended on a platform that Qt started: one that shows no window.
bool ShowsNothing(const std::string& platform)
{
    return platform == "offscreen" || platform == "minimal";
}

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
            trial.qtPlatform = StartedPlatform(
                RunBuilt("bare_qt_application", trial.arguments, "stderr", trial.place->environment).output);
            // Only a program that is to run in its window is stopped, so that a busy machine cannot turn a refusal
            // into a run, nor keep a simulated robot from ending its run.
            const bool qtTakesAll = trial.qt.exitCode == 0 && trial.qt.output.empty();
            const bool unattended = trial.program == "cube-robot-sim" && ShowsNothing(trial.qtPlatform);
            trial.result = RunBuilt(trial.program, trial.arguments, "stderr", trial.place->environment,
                                    qtTakesAll && !unattended ? kRunSeconds : kRefusalSeconds);
        }
    };
    std::vector<std::jthread> workers;
    for (unsigned i = 0; i < atOnce; ++i)
        workers.emplace_back(work);
}

/// Checks that the program refused what Qt left, said so where Qt could not start, and ran otherwise: the simulation
/// to its end, where the platform that Qt starts shows nothing. Gives which.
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
    if (trial.qt.output.empty() && trial.program == "cube-robot-sim" && ShowsNothing(trial.qtPlatform))
    {
        EXPECT_EQ(trial.result.exitCode, 0) << context << ", on " << trial.qtPlatform << ":\n" << trial.result.output;
        EXPECT_THAT(trial.result.output, Not(HasSubstr(trial.program + ":"))) << context;
        return "unattended";
    }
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
        "-platform 'bogus;offscreen'",
        "-platform 'off\u017fcreen'",
        "-platform ';'",
        "--hlep",
        "--bogus -platform offscreen",
        "-style=fusion extra",
    };
    // The simulation runs unattended without a display, and has its own test of that. Qt names platforms in many
    // spellings, and takes the value of -qwindowtitle before it looks for its other options.
    const std::vector<std::string> simulationRows{
        "",
        "-title X",
        "-platform xcb",
        "--hlep",
        "-platform Offscreen",
        "--platform offscreen:fontengine=freetype",
        "-platform 'xcb;offscreen'",
        "-platform 'bogus;MINIMAL'",
        "-qwindowtitle --platform -platform offscreen",
        "-platform 'off\u017fcreen'",
        // Qt takes -title and its value while the platforms that it is asked for begin with xcb, before it reads
        // -platform.
        "-title X -platform Offscreen",
    };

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

    const std::set<std::string> ways{"ran", "refused", "unreachable"};
    std::set<std::string> simulationWays = ways;
    simulationWays.insert("unattended");
    for (const auto& [table, expected] : {std::pair{&trials, ways}, {&simulationTrials, simulationWays}})
    {
        const std::string usage = RunBuilt(table->front().program, "--help", "stdout", kNoDisplay).output;
        std::set<std::string> endings;
        for (const Trial& trial : *table)
            endings.insert(ExpectAsQt(trial, usage));
        EXPECT_EQ(endings, expected) << "the table holds each way to end";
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

TEST(Program, SaysWhyAWriteFailedAndEndsAsAfterAnyWriteThatFailsRatherThanByASignal)
{
    // A copy of its own, so that the folder of its unattended runs is its own too.
    const support::TempFolder build;
    std::filesystem::create_directory(build / "bin");
    std::filesystem::copy_file(QCoreApplication::applicationDirPath().toStdString() + "/cube-robot-sim",
                               build / "bin/cube-robot-sim");
    const std::string program = kNoDisplay + " HOME='" + build.Path().string() + "' XDG_CONFIG_HOME='" +
                                build.Path().string() + "' timeout 60 '" + (build / "bin/cube-robot-sim").string() +
                                "'";
    const auto settings = build / "simulated-unattended/settings.txt";
    ASSERT_EQ(support::RunCommand({"sh", "-c", program + " >/dev/null"}).exitCode, 0);

    enum class AtTheName
    {
        Nothing,
        Pipe,
        Folder
    };
    struct Row
    {
        const char* name;
        AtTheName atTheName;
        std::string command;
        std::string said; ///< Where the report's name is $REPORT.
        std::string ending;
    };
    const std::vector<Row> rows{
        {"a pipe whose reader takes 10 bytes and leaves", AtTheName::Pipe,
         "timeout 60 head -c 10 \"$REPORT\" >/dev/null & " + program + " 2>&1; echo ended with $?",
         "Cannot write $REPORT: Broken pipe\n", "The cube is NOT solved.\nended with 1\n"},
        {"a folder", AtTheName::Folder, program + " 2>&1; echo ended with $?", "Cannot write $REPORT: Is a directory\n",
         "The cube is NOT solved.\nended with 1\n"},
        {"a limit on the size of files below the report's", AtTheName::Nothing,
         "ulimit -f 64; " + program + " 2>&1; echo ended with $?", "Cannot write $REPORT: File too large\n",
         "The cube is NOT solved.\nended with 1\n"},
        {"standard output whose reader has gone", AtTheName::Nothing,
         "exec 3>&1; { " + program + " 2>&3; echo ended with $? >&3; } | true",
         "cube-robot-sim: Cannot write standard output: Broken pipe\n", "ended with 1\n"},
        // Once a line has been written, stdio takes the next even where it cannot write it, and only keeps the error.
        {"standard output whose reader leaves after the first line", AtTheName::Nothing,
         "exec 3>&1; { " + program + " 2>&3; echo ended with $? >&3; } | head -1 >/dev/null",
         "cube-robot-sim: Cannot write standard output: Broken pipe\n", "ended with 1\n"},
    };
    for (const Row& row : rows)
    {
        const std::string text = support::ReadText(settings);
        const auto at = text.find("BatchID = ");
        ASSERT_NE(at, text.npos);
        const std::string report =
            (build / "simulated-unattended" / (std::to_string(std::stoi(text.substr(at + 10)) + 1) + ".pdf")).string();
        if (row.atTheName == AtTheName::Pipe)
        {
            ASSERT_EQ(mkfifo(report.c_str(), 0600), 0);
        }
        if (row.atTheName == AtTheName::Folder)
            std::filesystem::create_directory(report);

        const auto result = support::RunCommand({"sh", "-c", "REPORT='" + report + "'; " + row.command});
        const auto named = [&](std::string said) {
            for (size_t place = 0; (place = said.find("$REPORT", place)) != said.npos;)
                said.replace(place, 7, report);
            return said;
        };
        EXPECT_THAT(result.output, HasSubstr(named(row.said))) << row.name;
        EXPECT_THAT(result.output, EndsWith(row.ending)) << row.name;
    }
}

/// A socket that takes connections, as a Wayland compositor's does, until it is closed: then it is the file that a
/// compositor which ended leaves behind.
class Listener
{
public:
    explicit Listener(const std::filesystem::path& path) : m_socket(socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0))
    {
        sockaddr_un address{};
        address.sun_family = AF_UNIX;
        path.string().copy(address.sun_path, sizeof address.sun_path - 1);
        // NOLINTNEXTLINE(cppcoreguidelines-pro-type-reinterpret-cast): the socket interface takes a generic address.
        if (bind(m_socket, reinterpret_cast<const sockaddr*>(&address), sizeof address) != 0 ||
            listen(m_socket, 8) != 0)
            throw std::system_error(errno, std::generic_category(), path.string());
    }
    ~Listener() { Close(); }
    Listener(const Listener&) = delete;
    Listener& operator=(const Listener&) = delete;

    void Close()
    {
        if (m_socket >= 0)
            close(std::exchange(m_socket, -1));
    }

private:
    int m_socket;
};

/// Sets variables for as long as it lives, and gives them back as they were.
class Variables
{
public:
    explicit Variables(const std::vector<std::pair<const char*, std::optional<std::string>>>& values)
    {
        for (const auto& [name, value] : values)
        {
            m_old.emplace_back(name, qEnvironmentVariableIsSet(name) ? std::optional(qgetenv(name)) : std::nullopt);
            if (value)
                qputenv(name, QByteArray::fromStdString(*value));
            else
                qunsetenv(name);
        }
    }
    ~Variables()
    {
        for (const auto& [name, value] : m_old)
            if (value)
                qputenv(name, *value);
            else
                qunsetenv(name);
    }
    Variables(const Variables&) = delete;
    Variables& operator=(const Variables&) = delete;

private:
    std::vector<std::pair<const char*, std::optional<QByteArray>>> m_old;
};

TEST(WindowSystemCheck, CountsAWaylandCompositorOnlyWhereItsSocketTakesAConnection)
{
    const support::TempFolder runtime;
    const Listener first(runtime / "wayland-0");
    const Listener live(runtime / "live");
    Listener left(runtime / "left");
    left.Close();
    const std::string folder = runtime.Path().string();
    const std::string noneAt = "no Wayland compositor answers at ";
    const std::optional<std::string> unset;

    struct Row
    {
        std::optional<std::string> waylandDisplay;
        std::optional<std::string> runtimeFolder;
        std::optional<std::string> whyNot;
    };
    const std::vector<Row> rows{
        {unset, folder, unset},
        {"live", folder, unset},
        {folder + "/live", unset, unset},
        {"", folder, noneAt + folder + "/"},
        {"dead", folder, noneAt + folder + "/dead"},
        {"left", folder, noneAt + folder + "/left"},
        {folder + "/dead", folder, noneAt + folder + "/dead"},
        {"live", unset, "the platform wayland needs the folder of its socket, and XDG_RUNTIME_DIR names none"},
        {"live", "", "the platform wayland needs the folder of its socket, and XDG_RUNTIME_DIR names none"},
    };
    for (const Row& row : rows)
    {
        const Variables variables({{"WAYLAND_DISPLAY", row.waylandDisplay},
                                   {"XDG_RUNTIME_DIR", row.runtimeFolder},
                                   {"WAYLAND_SOCKET", unset}});
        EXPECT_EQ(WhyNoWaylandCompositor(), row.whyNot) << "WAYLAND_DISPLAY=" << row.waylandDisplay.value_or("(unset)")
                                                        << " XDG_RUNTIME_DIR=" << row.runtimeFolder.value_or("(unset)");
    }

    // A connection handed down is Qt's to take.
    const Variables handedDown({{"WAYLAND_SOCKET", "3"}, {"WAYLAND_DISPLAY", "dead"}, {"XDG_RUNTIME_DIR", folder}});
    EXPECT_EQ(WhyNoWaylandCompositor(), unset);
}

TEST(WindowSystemCheck, TriesThePlatformsInTurnAndGivesWhyEachFailed)
{
    const support::TempFolder runtime;
    const Listener live(runtime / "wayland-0");
    std::array<char*, 1> noArguments{nullptr};
    const bool hasWayland = HasPlatformPlugin("wayland", 0, noArguments.data());
    EXPECT_TRUE(HasPlatformPlugin("XCB", 0, noArguments.data()));
    EXPECT_TRUE(HasPlatformPlugin("offscreen", 0, noArguments.data()));
    EXPECT_FALSE(HasPlatformPlugin("linxufb", 0, noArguments.data()));

    const std::string noX = "the platform xcb needs an X display, and DISPLAY names none";
    const std::string noCompositor = "no Wayland compositor answers at " + (runtime / "dead").string();
    const std::string noPlugin = "this Qt has no plugin for the platform wayland";
    const std::optional<std::string> unset;
    struct Row
    {
        std::string platforms;
        std::optional<std::string> waylandDisplay;
        std::optional<std::string> whyUnreachable;
    };
    const std::vector<Row> rows{
        {"xcb", unset, noX},
        {"xcb;XCB:option=1;xcb", unset, noX},
        {"xcb;offscreen", unset, unset},
        {"wayland;xcb", unset, hasWayland ? unset : noPlugin + "; " + noX},
        {"xcb;wayland", unset, hasWayland ? unset : noX + "; " + noPlugin},
        {"wayland;xcb", "dead", (hasWayland ? noCompositor : noPlugin) + "; " + noX},
        {"wayland;linuxfb", "dead", unset},
        {"Bogus:x=1;;xcb", unset, "this Qt has no plugin for the platform bogus; " + noX},
        {";:x=1", unset, "this Qt has no plugin for the platform x=1"},
        {";::;", unset, "no platform is named in \";::;\""},
        {"::Bogus::;:xcb", unset, "this Qt has no plugin for the platform bogus; " + noX},
    };
    for (const Row& row : rows)
    {
        const Variables variables({{"WAYLAND_DISPLAY", row.waylandDisplay},
                                   {"XDG_RUNTIME_DIR", runtime.Path().string()},
                                   {"WAYLAND_SOCKET", unset},
                                   {"DISPLAY", unset}});
        EXPECT_EQ(WindowSystemCheck(row.platforms, 0, noArguments.data()).WhyUnreachable(), row.whyUnreachable)
            << row.platforms << " WAYLAND_DISPLAY=" << row.waylandDisplay.value_or("(unset)");
    }
}

TEST(WindowSystemCheck, ExpectsThePlatformThatQtStarts)
{
    const support::VirtualDisplay x;
    struct Row
    {
        std::optional<std::string> variable; ///< QT_QPA_PLATFORM
        std::vector<std::string> arguments;
        bool onX = false;
    };
    const std::optional<std::string> unset;
    const std::vector<Row> rows{
        {"Offscreen", {}},
        {"OFFSCREEN:fontengine=freetype", {}},
        {"xcb;offscreen", {}},
        {"xcb;offscreen", {}, true},
        {"bogus;;offscreen", {}},
        {";MINIMAL:a=b;xcb", {}},
        {"off\u017fcreen;minimal", {}},
        {"linuxfb:fb=/dev/null;offscreen", {}},
        {"", {}},
        {";", {}},
        {":offscreen", {}},
        {"::MINIMAL::a=b;xcb", {}},
        {":xcb;offscreen", {}, true},
        {unset, {}, true},
        {unset, {"-platform", "Offscreen"}},
        {unset, {"-platform", ":minimal"}},
        {unset, {"--platform", "minimal", "-platform", "xcb;offscreen"}, true},
        {"offscreen", {"-platform", ""}},
        {"offscreen", {"-platform"}},
        {unset, {"-qwindowtitle", "--platform", "-platform", "offscreen"}},
        {"xcb;minimal", {"-title", "-platform", "offscreen"}},
        {"offscreen", {"-title", "-platform", "minimal"}},
        {"minimal", {"-icon", "--platform", "offscreen", "-platformpluginpath", "-platform", "xcb"}, true},
    };
    for (const Row& row : rows)
    {
        std::string arguments;
        std::vector<char*> argv{const_cast<char*>("program")};
        for (const std::string& argument : row.arguments)
        {
            arguments += "'" + argument + "' ";
            argv.push_back(const_cast<char*>(argument.c_str()));
        }
        argv.push_back(nullptr);
        const std::string display = row.onX ? x.Name() : "";
        std::string environment = kNoDisplay + (row.onX ? " DISPLAY=" + display : "");
        if (row.variable)
            environment += " QT_QPA_PLATFORM='" + *row.variable + "'";
        const std::string qt =
            StartedPlatform(RunBuilt("bare_qt_application", arguments, "stderr", environment).output);

        const Variables variables({{"QT_QPA_PLATFORM", row.variable},
                                   {"DISPLAY", row.onX ? std::optional(display) : unset},
                                   {"WAYLAND_DISPLAY", unset},
                                   {"XDG_SESSION_TYPE", unset}});
        const int argc = int(argv.size()) - 1;
        const WindowSystemCheck check(NamedPlatforms(argc, argv.data()).value_or(QtDefaultPlatforms()), argc,
                                      argv.data());
        const std::string context = row.variable.value_or("(unset)") + " " + arguments + (row.onX ? "on X" : "");
        EXPECT_EQ(check.Platform().value_or(""), qt) << context;
        EXPECT_EQ(check.WhyUnreachable().has_value(), qt.empty()) << context;
    }
}

TEST(Program, RunsOrSaysWhyInTheSessionsThatUsersStartItIn)
{
    const support::VirtualDisplay x;
    const support::TempFolder runtime;
    const Listener compositor(runtime / "wayland-live");

    // The variables of a desktop on X or on Wayland, of a text console, or of none. A socket that takes connections
    // but speaks no Wayland stands for a compositor only where this Qt has no wayland plugin to find that out.
    std::vector<Place> places;
    const std::string base = kNoDisplay + " XDG_RUNTIME_DIR='" + runtime.Path().string() + "'";
    const auto add = [&](const std::vector<std::string>& variables) {
        std::string name;
        for (const std::string& variable : variables)
            if (!variable.empty())
                name += (name.empty() ? "" : " ") + variable;
        places.push_back({name, base + " " + name});
    };
    const std::string liveX = "DISPLAY=" + x.Name();
    for (const char* session : {"", "XDG_SESSION_TYPE=wayland", "XDG_SESSION_TYPE=x11", "XDG_SESSION_TYPE=tty"})
        for (const char* wayland : {"", "WAYLAND_DISPLAY=", "WAYLAND_DISPLAY=wayland-9"})
            for (const std::string& display : {std::string(), std::string("DISPLAY=:9999"), liveX})
                add({session, wayland, display});
    std::array<char*, 1> noArguments{nullptr};
    if (!HasPlatformPlugin("wayland", 0, noArguments.data()))
        for (const char* session : {"", "XDG_SESSION_TYPE=wayland"})
            for (const std::string& display : {std::string(), liveX})
                add({session, "WAYLAND_DISPLAY=wayland-live", display});
    for (const char* platform :
         {"xcb", "wayland", "offscreen", "'wayland;xcb'", "Offscreen", "offscreen:fontengine=freetype",
          "'xcb;offscreen'", "'bogus;OFFSCREEN'", "minimal", ":xcb", ":offscreen"})
        for (const std::string& display : {std::string(), liveX})
            add({"XDG_SESSION_TYPE=wayland", "QT_QPA_PLATFORM=" + std::string(platform), display});

    // The simulation, one at a time: wherever no X display answers, and on X in a Wayland session.
    std::vector<Trial> trials;
    std::vector<Trial> simulationTrials;
    for (const Place& place : places)
    {
        trials.push_back({"cube-robot", "", &place});
        if (!place.name.ends_with(liveX) || place.name.starts_with("XDG_SESSION_TYPE=wayland WAYLAND"))
            simulationTrials.push_back({"cube-robot-sim", "", &place});
    }
    {
        const std::jthread simulations([&] { RunTrials(simulationTrials, 1); });
        RunTrials(trials, 12);
    }

    const std::string usage = RunBuilt("cube-robot", "--help", "stdout", kNoDisplay).output;
    std::set<std::string> endings;
    for (const Trial& trial : trials)
        endings.insert(ExpectAsQt(trial, usage));
    EXPECT_EQ(endings, (std::set<std::string>{"ran", "unreachable"}));

    // Where Qt cannot start and no platform is named, the simulated robot runs unattended and solves its cube.
    const std::string simulationUsage = RunBuilt("cube-robot-sim", "--help", "stdout", kNoDisplay).output;
    std::set<std::string> simulationEndings;
    for (const Trial& trial : simulationTrials)
        if (trial.qt.exitCode == 128 + SIGABRT && trial.place->name.find("QT_QPA_PLATFORM") == std::string::npos)
        {
            EXPECT_EQ(trial.result.exitCode, 0) << trial.place->name << "\n" << trial.result.output;
            EXPECT_THAT(trial.result.output, Not(HasSubstr("cube-robot-sim:"))) << trial.place->name;
            simulationEndings.insert("unattended");
        }
        else
            simulationEndings.insert(ExpectAsQt(trial, simulationUsage));
    EXPECT_EQ(simulationEndings, (std::set<std::string>{"ran", "unattended", "unreachable"}));
}

/// A connection to an X display, closed with the object.
using XConnection = std::unique_ptr<xcb_connection_t, decltype(&xcb_disconnect)>;

/// Connections to the display, as many as it takes: the room left for clients.
std::vector<XConnection> Fill(const std::string& display)
{
    std::vector<XConnection> connections;
    for (;;)
    {
        XConnection connection(xcb_connect(display.c_str(), nullptr), &xcb_disconnect);
        if (xcb_connection_has_error(connection.get()) != 0)
            return connections;
        connections.push_back(std::move(connection));
    }
}

/// A window of the display that is shown, where one is.
std::optional<xcb_window_t> ShownWindow(xcb_connection_t& x)
{
    const xcb_window_t root = xcb_setup_roots_iterator(xcb_get_setup(&x)).data->root;
    const std::unique_ptr<xcb_query_tree_reply_t, decltype(&free)> tree(
        xcb_query_tree_reply(&x, xcb_query_tree(&x, root), nullptr), &free);
    if (!tree)
        return std::nullopt;
    const std::span windows(xcb_query_tree_children(tree.get()), size_t(xcb_query_tree_children_length(tree.get())));
    for (const xcb_window_t window : windows)
    {
        const std::unique_ptr<xcb_get_window_attributes_reply_t, decltype(&free)> attributes(
            xcb_get_window_attributes_reply(&x, xcb_get_window_attributes(&x, window), nullptr), &free);
        if (attributes && attributes->map_state == XCB_MAP_STATE_VIEWABLE)
            return window;
    }
    return std::nullopt;
}

/// The process that a window says it belongs to, where it says.
std::optional<pid_t> OwnerOf(xcb_connection_t& x, xcb_window_t window)
{
    constexpr std::string_view name = "_NET_WM_PID";
    const std::unique_ptr<xcb_intern_atom_reply_t, decltype(&free)> atom(
        xcb_intern_atom_reply(&x, xcb_intern_atom(&x, 1, uint16_t(name.size()), name.data()), nullptr), &free);
    if (!atom)
        return std::nullopt;
    const std::unique_ptr<xcb_get_property_reply_t, decltype(&free)> property(
        xcb_get_property_reply(&x, xcb_get_property(&x, 0, window, atom->atom, XCB_ATOM_CARDINAL, 0, 1), nullptr),
        &free);
    if (!property || xcb_get_property_value_length(property.get()) != sizeof(uint32_t))
        return std::nullopt;
    return pid_t(*static_cast<const uint32_t*>(xcb_get_property_value(property.get())));
}

TEST(Program, ShowsItsWindowOnADisplayWithOneClientLeftAndKeepsOnlyOne)
{
    using namespace std::chrono_literals;
    struct Row
    {
        std::string program;
        size_t left;    ///< Clients that the display takes when the program starts.
        bool firstLeft; ///< Whether the first of the server's slots is among them, as where no other client is.
        std::string closed = ""; ///< Standard descriptors that the program starts without, as the shell closes them.
    };
    // A program started without its standard error, and with nowhere for Qt's files at run time, is warned of that
    // by Qt. Those are ended with SIGTERM, the others as a display that goes away would.
    const std::vector<Row> rows{
        {"cube-robot", 1, false},
        {"cube-robot", 1, true},
        {"cube-robot", 2, false},
        {"cube-robot", 2, true},
        {"cube-robot-sim", 1, false},
        {"cube-robot-sim", 2, false},
        {"cube-robot-sim", 1, true},
        {"cube-robot-sim", 2, true},
        {"cube-robot", 1, false, "2>&-"},
        {"cube-robot", 1, true, "2>&-"},
        {"cube-robot", 2, false, "2>&-"},
        {"cube-robot", 1, false, "<&-"},
        {"cube-robot", 1, false, ">&-"},
        {"cube-robot", 1, false, "<&- >&- 2>&-"},
        {"cube-robot-sim", 1, false, "2>&-"},
        {"cube-robot-sim", 1, true, "<&- >&- 2>&-"},
    };
    std::vector<std::future<void>> checks;
    for (const Row& row : rows)
        checks.push_back(std::async(std::launch::async, [row] {
            const std::string context = row.program + " " + row.closed + " with " + std::to_string(row.left) + " left" +
                                        (row.firstLeft ? ", the first among them" : "");
            const support::VirtualDisplay x(64);
            // A server gives each client the first free slot, so the connections fill them in turn.
            std::vector<XConnection> others = Fill(x.Name());
            ASSERT_GT(others.size(), row.left + 1);
            if (row.firstLeft)
                others.erase(others.begin());
            others.erase(others.end() - std::ptrdiff_t(row.left - size_t(row.firstLeft)), others.end());
            xcb_connection_t& watcher = *others.back();

            std::atomic<bool> ended = false;
            std::future<support::CommandResult> run = std::async(std::launch::async, [&] {
                auto result =
                    row.closed.empty()
                        ? RunBuilt(row.program, "", "stderr", kNoDisplay + " DISPLAY=" + x.Name(), kRefusalSeconds)
                        : RunBuilt(row.program, row.closed, "both",
                                   kNoDisplay + " -u XDG_RUNTIME_DIR DISPLAY=" + x.Name(), kRefusalSeconds);
                ended = true;
                return result;
            });
            std::optional<xcb_window_t> window;
            for (auto waited = 0ms; !window && !ended && waited < 30s; waited += 50ms)
            {
                std::this_thread::sleep_for(50ms);
                window = ShownWindow(watcher);
            }
            std::optional<pid_t> owner;
            if (window)
            {
                EXPECT_EQ(Fill(x.Name()).size(), row.left - 1) << context << ": the room left while the window shows";
                owner = OwnerOf(watcher, *window);
                if (row.closed.empty())
                    xcb_kill_client(&watcher, *window);
                else if (owner > 1)
                    kill(*owner, SIGTERM);
                xcb_flush(&watcher);
            }
            const support::CommandResult result = run.get();
            EXPECT_TRUE(window) << context << " showed no window, and ended with " << result.exitCode << ":\n"
                                << result.output;
            if (window && !row.closed.empty())
            {
                EXPECT_TRUE(owner > 1) << context << ": the window names no process";
                EXPECT_EQ(result.exitCode, 0) << context << ": ended by SIGTERM\n" << result.output;
            }
        }));
    for (std::future<void>& check : checks)
        check.get();
}

} // namespace
