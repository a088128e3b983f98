#include "app/sequences/motion_limits.h"
#include "app/sequences/run_settings.h"
#include "sim/robot.h"

#include <gtest/gtest.h>

#include <limits>

namespace app {
namespace {

using namespace std::chrono_literals;

TEST(RunSettings, PassOverNumbersThatAreNotFinite)
{
    constexpr double kInfinity = std::numeric_limits<double>::infinity();
    constexpr double kNan = std::numeric_limits<double>::quiet_NaN();
    struct Case
    {
        double value;
        platform::Milliseconds warmUp;
        bool on;
    };
    for (const auto [value, warmUp, on] :
         {Case{250, 250ms, true}, Case{0, 0ms, false}, Case{-5, 0ms, true}, Case{kInfinity, 0ms, false},
          Case{-kInfinity, 0ms, false}, Case{kNan, 0ms, false}})
    {
        const vision::ParameterMap parameters{{"VideoDuration", value}, {"EnableDebugging", value}};
        EXPECT_EQ(WarmUpOf(parameters), warmUp) << value;
        EXPECT_EQ(IsOn(parameters, "EnableDebugging", false), on) << value;
        EXPECT_EQ(IsOn(parameters, "EnableDebugging", true), on || !std::isfinite(value)) << value;
    }
    EXPECT_EQ(WarmUpOf({{"VideoDuration", 1e12}}), platform::Milliseconds(std::numeric_limits<int32_t>::max()));
}

TEST(MotionLimits, TakeBothEndsOfEachRange)
{
    platform::SettingsStore settings;
    sim::Robot::Calibrate(settings);
    EXPECT_EQ(CalibrationOutOfRange(settings), std::nullopt);
    for (const auto& [key, value] : {std::pair<const char*, platform::SettingValue>{"Arm0LinearChannel", 11},
                                     {"Arm0TurnChannel", 0},
                                     {"Arm0LinearNearValue", 1.0},
                                     {"Arm0LinearFarValue", 4095.0},
                                     {"Arm1TurnRightValue", " 1500.7"},
                                     {"Arm1TurnChannel", "3"}})
    {
        settings.Set(key, value);
        EXPECT_EQ(CalibrationOutOfRange(settings), std::nullopt) << key;
    }
    settings.Set("Arm2LinearNearValue", "wide");
    EXPECT_EQ(CalibrationOutOfRange(settings), "The setting Arm2LinearNearValue is outside its range [1, 4095].");

    for (const double warmUp : {0.0, 999.9, 5000.0})
        EXPECT_EQ(WarmUpOutOfRange({{"VideoDuration", warmUp}}), std::nullopt) << warmUp;
    EXPECT_EQ(WarmUpOutOfRange({}), std::nullopt);
    EXPECT_EQ(WarmUpOutOfRange({{"VideoDuration", 5001}}), "The setting VideoDuration is outside its range [0, 5000].");
}

} // namespace
} // namespace app
