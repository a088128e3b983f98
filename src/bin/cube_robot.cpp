// cube-robot: the application on the real devices.

#include "bin/program.h"
#include "bin/window_system.h"
#include "files/write_signals.h"
#include "platform/linux/logind_power.h"
#include "platform/linux/pictures_folder.h"
#include "platform/linux/settings_file.h"
#include "platform/linux/sphinx_speech.h"
#include "platform/linux/tty_serial_bus.h"
#include "platform/linux/v4l2_cameras.h"

namespace {

// Asks the same functions for the paths as main does, so the help names the places that are really
// used.
std::string Usage()
{
    using namespace platform::linux;
    return "Usage: cube-robot [option]...\n"
           "\n"
           "Runs the robot that solves the cube: four servo arms on a USB servo controller, a camera and, for voice\n"
           "commands, a microphone. It is worked from its window, by touch or with a mouse.\n"
           "\n"
           "Settings: " +
           DefaultSettingsPath().string() +
           "\n"
           "Reports:  " +
           DefaultPicturesPath().string() +
           ", as <batch number>.pdf while the PDF report is on\n"
           "\n"
           "Environment:\n"
           "  XDG_CONFIG_HOME, HOME   the folder of the settings; user-dirs.dirs in it names the pictures folder\n"
           "  QT_QPA_PLATFORM, DISPLAY, WAYLAND_DISPLAY\n"
           "                          where the window goes; linuxfb on a board without a desktop\n"
           "\n"
           "Options:\n"
           "  -h, --help              print this and exit\n"
           "  Qt's own options, such as -platform linuxfb\n";
}

} // namespace

// The order of the checks matters. Help is answered before any window system is tried, and the
// window system is tried before QApplication is made, because Qt ends the process itself when it
// can start no platform.
int main(int argc, char** argv)
{
    OpenStandardDescriptors();
    files::IgnoreWriteSignals();
    using namespace platform::linux;
    if (const auto exitCode = AnswerHelp("cube-robot", argc, argv, Usage()))
        return *exitCode;
    // Falls back to Qt's default platforms when none is named.
    WindowSystemCheck windowSystem(NamedPlatforms(argc, argv).value_or(QtDefaultPlatforms()), argc, argv);
    if (const auto& reason = windowSystem.WhyUnreachable())
        return RefuseWindowSystem("cube-robot", *reason, Usage());
    // Takes argc by reference and removes the options that Qt knows. With "-platform linuxfb
    // --foo", argc falls from 4 to 2, and "--foo" is then refused as argv[1].
    const QApplication qt(argc, argv);
    windowSystem.Close();
    if (const auto exitCode = RefuseLeftOptions("cube-robot", argc, argv, Usage()))
        return *exitCode;
    if (const auto exitCode = RefuseWithoutScreen("cube-robot"))
        return *exitCode;

    // The clock comes first because the serial bus and the cameras are built on it. Locals are
    // destroyed in reverse order, so the machine goes before the devices it is made from, and all
    // of them before `qt`.
    platform::RealClock clock;
    SettingsFile settings(DefaultSettingsPath());
    TtySerialBus serial(clock);
    V4l2Cameras cameras(clock);
    PicturesFolder pictures(DefaultPicturesPath());
    SphinxSpeech speech;
    LogindPower power(QDBusConnection::systemBus());

    platform::Machine machine{clock, settings, serial, cameras, pictures, speech, power};
    // Returns once the event loop has ended, so the devices are still there while the application
    // closes down and switches the servos off.
    return Program(machine);
}
