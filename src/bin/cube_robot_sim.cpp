// cube-robot-sim: the application on the simulated robot, calibrated and holding a mixed cube.
// Without a display it presses RUN itself, and exits with 0 only if the cube ends up solved.

#include "app/pages/main_page.h"
#include "bin/program.h"
#include "bin/window_system.h"
#include "files/write_signals.h"
#include "platform/linux/pictures_folder.h"
#include "platform/linux/settings_file.h"
#include "platform/linux/sphinx_speech.h"
#include "sim/robot.h"

#include <iostream>
#include <random>
#include <sstream>

namespace {

/// How much faster than life the robot in the window moves.
constexpr int kWindowSpeed = 5;

constexpr std::string_view kWindowFolder = "simulated";
constexpr std::string_view kUnattendedFolder = "simulated-unattended";

/// Whether a window on a platform, as Qt names it, is seen by no one.
bool ShowsNothing(std::string_view platform)
{
    return platform == "offscreen" || platform == "minimal";
}

/// The folder that holds the folder of the program.
std::filesystem::path BuildFolder()
{
    return std::filesystem::read_symlink("/proc/self/exe").parent_path().parent_path();
}

std::string Usage()
{
    const auto folder = [](std::string_view name) { return (BuildFolder() / name).string() + "/"; };
    return "Usage: cube-robot-sim [option]...\n"
           "\n"
           "Runs the cube robot's program on a simulated robot: calibrated, and holding a cube mixed at random.\n"
           "With a display it opens the window, where the robot moves " +
           std::to_string(kWindowSpeed) +
           " times as fast as life. Without one it\n"
           "presses RUN itself with the PDF report on, prints the status texts, the report's path and any mechanical\n"
           "fault, and exits with 0 only if the cube ends up solved.\n"
           "\n"
           "Settings and reports (settings.txt and <batch number>.pdf):\n"
           "  in the window          " +
           folder(kWindowFolder) +
           "\n"
           "  without a display      " +
           folder(kUnattendedFolder) +
           "\n"
           "\n"
           "Environment:\n"
           "  DISPLAY, WAYLAND_DISPLAY, QT_QPA_PLATFORM\n"
           "                          whether there is a display; the platforms offscreen and minimal count as none\n"
           "\n"
           "Options:\n"
           "  -h, --help              print this and exit\n"
           "  Qt's own options, such as -platform offscreen\n";
}

/// The simulated robot, with files of its own in the build folder.
struct Workshop
{
    Workshop(platform::Clock& clock, std::string_view name)
        : folder(BuildFolder() / name), robot(clock, seed), settings(folder / "settings.txt"),
          pictures(folder), machine{clock, settings, robot.serial, robot.cameras, pictures, speech, robot.power}
    {
        sim::Robot::Calibrate(settings);
    }

    const uint32_t seed = std::random_device()();
    const std::filesystem::path folder;
    sim::Robot robot;
    platform::linux::SettingsFile settings;
    platform::linux::PicturesFolder pictures;
    platform::linux::SphinxSpeech speech;
    platform::Machine machine;
};

int RunInWindow()
{
    platform::RealClock clock(kWindowSpeed);
    Workshop workshop(clock, kWindowFolder);
    return Program(workshop.machine);
}

/// False if the application hangs.
bool PressRun(platform::Machine& machine, platform::VirtualClock& clock, StandardOutput& output)
{
    app::App application(machine);
    application.OnLaunched();
    auto& page = dynamic_cast<app::MainPage&>(*application.RootFrame().Content());
    QObject::connect(&page, &app::MainPage::StatusChanged,
                     [&output](const QString& text) { output.Say(text.simplified().toStdString() + '\n'); });
    const auto idle = [&] { return !page.IsWorking(); };

    if (!clock.RunUntil(idle))
        return false;
    page.FindName<QAbstractButton>("RunButton")->click();
    if (!clock.RunUntil(idle))
        return false;
    application.close();
    return clock.RunUntil([&] { return application.IsClosed(); });
}

int RunUnattended()
{
    platform::VirtualClock clock;
    Workshop workshop(clock, kUnattendedFolder);
    workshop.settings.Set("EnableDebugging", 1);
    StandardOutput output;
    output.Say("No display: pressing RUN on the cube of seed " + std::to_string(workshop.seed) + ".\n");

    const bool ended = PressRun(workshop.machine, clock, output);
    const auto report = workshop.folder / (workshop.settings.Text("BatchID").value_or("") + ".pdf");
    if (exists(report))
        output.Say("Report: " + report.string() + '\n');
    for (const sim::Fault& fault : workshop.robot.Faults())
        output.Say("Mechanical fault: " + (std::ostringstream() << fault).str() + '\n');

    const bool solved = ended && workshop.robot.Cube().IsSolved() && workshop.robot.Faults().empty();
    output.Say(solved ? "The cube is solved.\n" : "The cube is NOT solved.\n");
    return output.ExitCode("cube-robot-sim", solved ? EXIT_SUCCESS : EXIT_FAILURE);
}

} // namespace

int main(int argc, char** argv)
try
{
    OpenStandardDescriptors();
    files::IgnoreWriteSignals();
    if (const auto exitCode = AnswerHelp("cube-robot-sim", argc, argv, Usage()))
        return *exitCode;
    // The robot runs unattended where Qt is to start a platform that shows nothing, and where no display answers
    // unless a platform is named.
    const auto named = NamedPlatforms(argc, argv);
    WindowSystemCheck windowSystem(named.value_or(QtDefaultPlatforms()), argc, argv);
    const auto& platform = windowSystem.Platform();
    const bool hasDisplay = named ? !platform || !ShowsNothing(*platform) : !windowSystem.WhyUnreachable();
    // Where platforms are named, Qt is left to start the one that shows nothing as they name it: with another list it
    // would take other options, such as -title before -platform, or the options of xcb where it tries xcb first.
    if (!hasDisplay && !named)
        qputenv("QT_QPA_PLATFORM", "offscreen");
    else if (const auto& reason = windowSystem.WhyUnreachable())
        return RefuseWindowSystem("cube-robot-sim", *reason, Usage());
    const QApplication qt(argc, argv);
    windowSystem.Close();
    if (const auto exitCode = RefuseLeftOptions("cube-robot-sim", argc, argv, Usage()))
        return *exitCode;
    if (const auto exitCode = RefuseWithoutScreen("cube-robot-sim"))
        return *exitCode;
    return hasDisplay ? RunInWindow() : RunUnattended();
}
catch (const std::exception& error)
{
    std::cerr << "cube-robot-sim: " << error.what() << '\n';
    return EXIT_FAILURE;
}
