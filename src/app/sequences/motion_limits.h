/// The ranges of the settings that move the arms or set how long they hold the cube. The page that stores a setting
/// refuses a value outside its range, and every action checks what it reads before its first motion, so that a value
/// written into the settings file by hand cannot reach the arms either.
#pragma once

#include "actuation/maestro.h"
#include "app/sequences/scramble.h"
#include "platform/clock.h"
#include "platform/settings_store.h"

#include <optional>
#include <string>
#include <string_view>

namespace app {

struct Limit
{
    double min; ///< Both ends are inside the range.
    double max;
    bool whole = false;

    bool Contains(double value) const;
};

/// The controller's channels, as many as the calibration page offers.
constexpr int kChannelCount = 12;
constexpr Limit kChannelLimit{0, kChannelCount - 1, true};

/// A target of 0 stops the pulses, and the fraction is dropped on the way, so a width under 1 would switch the servo
/// off. The top is the most that a command can carry.
constexpr Limit kPulseWidthLimit{1, actuation::Maestro::kMaxPulseWidth};

/// The camera's warm-up before each photo, in milliseconds, while the arms hold the cube.
constexpr Limit kWarmUpLimit{0, 5000};

/// The extras page stores 0 too, for which the scramble has a message of its own.
constexpr Limit kScrambleMovesLimit{0, kMaxScrambleMoves, true};

/// The limit of one of the 24 calibration keys: a channel's or a pulse width's.
const Limit& CalibrationLimit(std::string_view key);

/// What an action says when it finds the stored value of `key` outside `limit`.
std::string OutOfRangeText(std::string_view key, const Limit& limit);

/// The first calibration value, in the calibration page's order, that the arms would read outside its range. A value
/// that is no number counts as outside; a missing one is not looked at.
std::optional<std::string> CalibrationOutOfRange(const platform::SettingsStore& settings);

/// The camera's warm-up, as RUN and the test photo take it from "VideoDuration".
struct WarmUp
{
    platform::Milliseconds length{0};
    /// Why the action must not begin: the stored text reads as no number, or as one outside the range.
    std::optional<std::string> outOfRange;
};

/// None when the setting is missing. Otherwise the milliseconds without their fraction, read from the stored text as
/// the arms read a pulse width, whatever the value's type.
WarmUp ReadWarmUp(const platform::SettingsStore& settings);

} // namespace app
