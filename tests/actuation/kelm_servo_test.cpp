/*
 * Drives one servo through both ways of initialising it: by letting it pick the provider's second
 * controller, or by handing it a controller. The first test goes through the sysfs implementation
 * with a temporary folder in place of the kernel's, so results are read back as file contents; the
 * others use simulated pins. Pulse widths are given in milliseconds and turned into a share of a
 * 20 ms period.
 */
#include "actuation/kelm_servo.h"
#include "platform/linux/sysfs_pwm.h"
#include "sim/pwm.h"
#include "support/await.h"
#include "support/files.h"

#include <gmock/gmock.h>

namespace actuation {
namespace {

using namespace std::chrono_literals;
using support::Await;
using support::FailureMessage;
using support::ReadText;

TEST(KelmServo, DrivesItsPinOnTheSecondChipOfSysfs)
{
    const support::TempFolder folder;
    // The chips must be ordered by number: as text, "pwmchip10" would come before "pwmchip2" and
    // be taken for the second. The pin's files are made beforehand, since no kernel creates them
    // on export here.
    for (const char* chip : {"pwmchip0", "pwmchip2", "pwmchip10"})
        for (const char* file : {"export", "unexport", "pwm3/period", "pwm3/duty_cycle", "pwm3/enable"})
            support::WriteFile(folder / chip / file, "0\n");
    const auto chip = folder / "pwmchip2";
    platform::VirtualClock clock;
    platform::linux::SysfsPwm pwm(folder.Path());

    KelmServo servo(3, clock);
    Await(clock, servo.InitializeAsync(pwm));
    Await(clock, servo.MoveServoAsync(1.5));
    EXPECT_EQ(ReadText(chip / "export"), "3");
    EXPECT_EQ(ReadText(chip / "pwm3/period"), "20000000");
    // Sysfs counts in nanoseconds, so 1.5 ms is 1500000 out of a period of 20000000.
    EXPECT_EQ(ReadText(chip / "pwm3/duty_cycle"), "1500000");
    EXPECT_EQ(ReadText(chip / "pwm3/enable"), "1");
    EXPECT_EQ(clock.Now(), 500ms);

    servo.Dispose();
    // A second call must do no harm, as an owner may dispose of a servo that is already released.
    servo.Dispose();
    EXPECT_EQ(ReadText(chip / "pwm3/enable"), "0");
    EXPECT_EQ(ReadText(chip / "unexport"), "3");

    // The folder has no files for pin 4, so initialising fails with the system's error.
    KelmServo unknown(4, clock);
    EXPECT_THROW(Await(clock, unknown.InitializeAsync(pwm)), std::system_error);
    EXPECT_FALSE(platform::linux::SysfsPwm(folder / "none").IsEnabled());
}

TEST(KelmServo, LeavesTheFrequencyOfAGivenControllerAloneAndStopsWhenDestroyed)
{
    platform::VirtualClock clock;
    sim::PwmProvider pwm;
    sim::PwmController controller;
    {
        KelmServo servo(7, clock);
        Await(clock, servo.Initialize2Async(pwm, controller));
        Await(clock, servo.MoveServoAsync(1.0));
        // 21 ms is longer than the period. The refused move leaves the earlier duty cycle of 1 /
        // 20 = 0.05 in place and the pin running.
        EXPECT_THROW(Await(clock, servo.MoveServoAsync(21)), std::out_of_range);
        EXPECT_DOUBLE_EQ(controller.pins[7].dutyCycle, 0.05);
        EXPECT_TRUE(controller.pins[7].running);
        EXPECT_EQ(controller.frequency, 0);
    }
    // The block above ends the servo's life without a call to Dispose, so the destructor alone
    // must stop and close the pin.
    EXPECT_FALSE(controller.pins[7].running);
    EXPECT_FALSE(controller.pins[7].open);
}

TEST(KelmServo, NeedsAProviderWithTwoControllers)
{
    platform::VirtualClock clock;
    sim::PwmProvider pwm;
    sim::PwmController controller;
    KelmServo servo(7, clock);

    pwm.controllers.pop_back();
    EXPECT_THROW(Await(clock, servo.InitializeAsync(pwm)), std::out_of_range);
    pwm.controllers.clear();
    const std::string disabled = "Servo can only be used with Lihtning provider";
    EXPECT_EQ(FailureMessage(clock, servo.InitializeAsync(pwm)), disabled);
    // The provider is checked even when a controller is handed over.
    EXPECT_EQ(FailureMessage(clock, servo.Initialize2Async(pwm, controller)), disabled);
    EXPECT_EQ(FailureMessage(clock, servo.MoveServoAsync(1.5)), "The servo has not been initialised.");
}

} // namespace
} // namespace actuation
