// cube-robot: the application on the real devices.

#include "bin/program.h"
#include "platform/linux/logind_power.h"
#include "platform/linux/pictures_folder.h"
#include "platform/linux/settings_file.h"
#include "platform/linux/sphinx_speech.h"
#include "platform/linux/tty_serial_bus.h"
#include "platform/linux/v4l2_cameras.h"

int main(int argc, char** argv)
{
    using namespace platform::linux;
    const QApplication qt(argc, argv);

    platform::RealClock clock;
    SettingsFile settings(DefaultSettingsPath());
    TtySerialBus serial(clock);
    V4l2Cameras cameras(clock);
    PicturesFolder pictures(DefaultPicturesPath());
    SphinxSpeech speech;
    LogindPower power(QDBusConnection::systemBus());

    platform::Machine machine{clock, settings, serial, cameras, pictures, speech, power};
    return Program(machine);
}
