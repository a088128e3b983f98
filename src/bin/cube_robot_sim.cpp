// cube-robot-sim: the application on the simulated robot, calibrated and holding a mixed cube.
// Without a display it presses RUN itself, and exits with 0 only if the cube ends up solved.

#include "app/pages/main_page.h"
#include "bin/program.h"
#include "platform/linux/pictures_folder.h"
#include "platform/linux/settings_file.h"
#include "platform/linux/sphinx_speech.h"
#include "sim/robot.h"

#include <iostream>
#include <random>

namespace {

/// How much faster than life the robot in the window moves.
constexpr int kWindowSpeed = 5;

/// The simulated robot, with files of its own in the build folder.
struct Workshop
{
    Workshop(platform::Clock& clock, const std::string& name)
        : folder(std::filesystem::path(QApplication::applicationDirPath().toStdString()).parent_path() / name),
          robot(clock, seed), settings(folder / "settings.txt"),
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
    Workshop workshop(clock, "simulated");
    return Program(workshop.machine);
}

/// False if the application hangs.
bool PressRun(platform::Machine& machine, platform::VirtualClock& clock)
{
    app::App application(machine);
    application.OnLaunched();
    auto& page = dynamic_cast<app::MainPage&>(*application.RootFrame().Content());
    QObject::connect(&page, &app::MainPage::StatusChanged,
                     [](const QString& text) { std::cout << text.simplified().toStdString() << '\n'; });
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
    Workshop workshop(clock, "simulated-unattended");
    workshop.settings.Set("EnableDebugging", 1);
    std::cout << "No display: pressing RUN on the cube of seed " << workshop.seed << ".\n";

    const bool ended = PressRun(workshop.machine, clock);
    const auto report = workshop.folder / (workshop.settings.Text("BatchID").value_or("") + ".pdf");
    if (exists(report))
        std::cout << "Report: " << report.string() << '\n';
    for (const sim::Fault& fault : workshop.robot.Faults())
        std::cout << "Mechanical fault: " << fault << '\n';

    const bool solved = ended && workshop.robot.Cube().IsSolved() && workshop.robot.Faults().empty();
    std::cout << (solved ? "The cube is solved.\n" : "The cube is NOT solved.\n");
    return solved ? EXIT_SUCCESS : EXIT_FAILURE;
}

bool HasDisplay()
{
    if (const QByteArray chosen = qgetenv("QT_QPA_PLATFORM"); !chosen.isEmpty())
        return chosen != "offscreen";
    return !qEnvironmentVariableIsEmpty("DISPLAY") || !qEnvironmentVariableIsEmpty("WAYLAND_DISPLAY");
}

} // namespace

int main(int argc, char** argv)
try
{
    const bool hasDisplay = HasDisplay();
    if (!hasDisplay)
        qputenv("QT_QPA_PLATFORM", "offscreen");
    const QApplication qt(argc, argv);
    return hasDisplay ? RunInWindow() : RunUnattended();
}
catch (const std::exception& error)
{
    std::cerr << "cube-robot-sim: " << error.what() << '\n';
    return EXIT_FAILURE;
}
