// How long one tap on "Servos off" takes, on a connected page, from the tap until every channel is off: in the
// simulated controller's time at each latency of the bus, and in the computer's time for all of it.
//
//     switch_off_tap [REPEATS]

#include "measuring.h"
#include "support/rig.h"

#include <QApplication>

#include <cstdio>

namespace {

using namespace std::chrono_literals;
using support::Rig;

int MeasureTaps(uint64_t repeats)
{
    for (const auto latency : {0ms, 50ms, 150ms, 900ms})
    {
        platform::Milliseconds tap{};
        const double computing = bench::MillisecondsOf([&] {
            for (uint64_t repeat = 0; repeat < repeats; ++repeat)
            {
                Rig rig;
                rig.robot.serial.latency = latency;
                rig.Launch();
                rig.Use("OpenButton");
                if (!rig.robot.IsPowered())
                    throw std::logic_error("Open powered nothing.");
                const auto began = rig.clock.Now();
                rig.Tap("SwitchOffButton");
                rig.WaitUntil([&] { return rig.robot.controller.PoweredChannels().empty(); });
                tap = rig.clock.Now() - began;
                rig.Settle();
            }
        });
        std::printf("latency %4lld ms: tap to every channel off %6lld ms of the controller's time, %.2f ms computing "
                    "per page, its loading included\n",
                    static_cast<long long>(latency.count()), static_cast<long long>(tap.count()),
                    computing / double(repeats));
    }
    return 0;
}

} // namespace

int main(int argc, char** argv)
{
    const auto repeats = argc == 2 ? bench::ReadNumber(argv[1]) : std::optional<uint64_t>(5);
    if (argc > 2 || !repeats || *repeats == 0)
    {
        std::fputs("usage: switch_off_tap [REPEATS]\n", stderr);
        return 2;
    }
    int qtArgc = 1;
    qputenv("QT_QPA_PLATFORM", "offscreen");
    const QApplication qt(qtArgc, argv);
    return MeasureTaps(*repeats);
}
