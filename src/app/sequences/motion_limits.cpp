/*
 * Turns stored settings into usable numbers or a sentence naming the key and its range. Both
 * checks pass over a missing key, and both test the number before anything converts it.
 */
#include "app/sequences/motion_limits.h"

#include "app/pages/calibration_center_page.h"

#include <cmath>

namespace app {

bool Limit::Contains(double value) const
{
    // A NaN fails the comparisons and so lies outside. With whole set, 3.5 truncates to 3 and is
    // refused, while 3.0 passes.
    return value >= min && value <= max && (!whole || std::trunc(value) == value);
}

const Limit& CalibrationLimit(std::string_view key)
{
    // Every key without this ending gets the pulse width's range.
    return key.ends_with("Channel") ? kChannelLimit : kPulseWidthLimit;
}

std::string OutOfRangeText(std::string_view key, const Limit& limit)
{
    return "The setting " + std::string(key) + " is outside its range [" + platform::ToText(limit.min) + ", " +
           platform::ToText(limit.max) + "].";
}

std::optional<std::string> CalibrationOutOfRange(const platform::SettingsStore& settings)
{
    for (const std::string& key : CalibrationCenterPage::m_arrNames)
    {
        if (!settings.Contains(key))
            continue;
        const auto value = actuation::RoboticArm::ReadSetting(settings, key);
        if (!value || !CalibrationLimit(key).Contains(*value))
            return OutOfRangeText(key, CalibrationLimit(key));
    }
    return std::nullopt;
}

WarmUp ReadWarmUp(const platform::SettingsStore& settings)
{
    constexpr std::string_view kKey = "VideoDuration";
    if (!settings.Contains(kKey))
        return {};
    const auto length = settings.ReadNumber<double>(kKey);
    if (!length || !kWarmUpLimit.Contains(*length))
        return {.outOfRange = OutOfRangeText(kKey, kWarmUpLimit)};
    // The range check above keeps this cast defined; 1500.9 becomes 1500.
    return {.length = platform::Milliseconds(static_cast<int64_t>(*length))};
}

} // namespace app
