/*
 * Checks how stored settings are turned into switches, servo limits and a warm-up time before a
 * run. Each test puts values of several kinds into a store or parameter map, as numbers or as
 * text, and compares what the readers return. A refused value comes back as a message that names
 * the setting and its range, while an accepted one gives no message.
 */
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
    for (const auto& [value, on] :
         {std::pair{250.0, true}, {0.0, false}, {-5.0, true}, {kInfinity, false}, {-kInfinity, false}, {kNan, false}})
    {
        const vision::ParameterMap parameters{{"EnableDebugging", value}};
        // The last argument is the answer for a value that is not finite: NaN gives false here and
        // true below. A finite value ignores it, and -5 counts as on just as 250 does.
        EXPECT_EQ(IsOn(parameters, "EnableDebugging", false), on) << value;
        EXPECT_EQ(IsOn(parameters, "EnableDebugging", true), on || !std::isfinite(value)) << value;
    }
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
        // The store is not reset between rows, so each value is checked together with the ones
        // before it.
        settings.Set(key, value);
        EXPECT_EQ(CalibrationOutOfRange(settings), std::nullopt) << key;
    }
    // Text that is no number gets the same message as a number outside the range.
    settings.Set("Arm2LinearNearValue", "wide");
    EXPECT_EQ(CalibrationOutOfRange(settings), "The setting Arm2LinearNearValue is outside its range [1, 4095].");
}

TEST(MotionLimits, ReadTheWarmUpAsTheCalibrationIsRead)
{
    const std::string refused = "The setting VideoDuration is outside its range [0, 5000].";
    platform::SettingsStore settings;
    // A missing key means no warm-up and is no error, unlike the empty text in the table below,
    // which is refused.
    EXPECT_EQ(ReadWarmUp(settings).length, 0ms);
    EXPECT_EQ(ReadWarmUp(settings).outOfRange, std::nullopt);
    for (const auto& [value, warmUp] :
         {std::pair<platform::SettingValue, std::optional<platform::Milliseconds>>{0.0, 0ms},
          {999.9, 999ms},
          {5000.0, 5000ms},
          {250, 250ms},
          {" 1500", 1500ms},
          {5001.0, {}},
          {-5.0, {}},
          {std::numeric_limits<double>::infinity(), {}},
          {"1e9", {}},
          {"abc", {}},
          {"", {}}})
    {
        // A row without a duration expects the message and a length of zero. Fractions of a
        // millisecond are cut off, not rounded: 999.9 gives 999 ms.
        settings.Set("VideoDuration", value);
        const WarmUp read = ReadWarmUp(settings);
        const std::string row = platform::ToText(value);
        EXPECT_EQ(read.outOfRange, warmUp ? std::nullopt : std::optional(refused)) << row;
        EXPECT_EQ(read.length, warmUp.value_or(0ms)) << row;
    }
}

TEST(MotionLimits, ReadAChannelAsTheArmsReadIt)
{
    // Texts that read as a number but not as a channel: the arms would refuse them once the check had let them by.
    platform::SettingsStore settings;
    sim::Robot::Calibrate(settings);
    for (const char* text : {"10.0", "1e1", "-0", "0x5", "7 7", "256"})
    {
        // 1e1 equals ten, which is in range, but a channel has to be written as a plain whole
        // number.
        settings.Set("Arm2TurnChannel", text);
        EXPECT_EQ(CalibrationOutOfRange(settings), "The setting Arm2TurnChannel is outside its range [0, 11].") << text;
        EXPECT_THROW(actuation::RoboticArm(2, settings), std::runtime_error) << text;
    }
    for (const char* text : {"10", " 9", "+5"})
    {
        // A leading blank or plus sign is allowed, so " 9" is channel 9 for the check and the arm
        // alike.
        settings.Set("Arm2TurnChannel", text);
        EXPECT_EQ(CalibrationOutOfRange(settings), std::nullopt) << text;
        EXPECT_EQ(int(actuation::RoboticArm(2, settings).m_turnServoPin), std::stoi(text)) << text;
    }
}

} // namespace
} // namespace app
