#include "app/sequences/motion_limits.h"

#include "app/pages/calibration_center_page.h"
#include "platform/number_text.h"

#include <cmath>

namespace app {

bool Limit::Contains(double value) const
{
    return value >= min && value <= max && (!whole || std::trunc(value) == value);
}

const Limit& CalibrationLimit(std::string_view key)
{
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
        const auto text = settings.Text(key);
        if (!text)
            continue;
        const auto value = platform::ParseNumber<double>(*text);
        if (!value || !CalibrationLimit(key).Contains(*value))
            return OutOfRangeText(key, CalibrationLimit(key));
    }
    return std::nullopt;
}

std::optional<std::string> WarmUpOutOfRange(const vision::ParameterMap& parameters)
{
    constexpr std::string_view kKey = "VideoDuration";
    const auto found = parameters.find(kKey);
    if (found == parameters.end() || kWarmUpLimit.Contains(found->second))
        return std::nullopt;
    return OutOfRangeText(kKey, kWarmUpLimit);
}

} // namespace app
