/// Numeric settings with their defaults and ranges.
#pragma once

#include "platform/settings_store.h"

#include <array>
#include <span>
#include <string_view>

namespace app {

struct Parameter
{
    std::string_view key;
    double defaultValue;
    double min; ///< Both ends are inside the range.
    double max;
};

/// What a fresh installation starts with. Most of them serve the zone and Hough readers only.
constexpr std::array<Parameter, 15> kStartupParameters{{
    {"Brightness", 0, -100, 100},
    {"AdaptiveThreshold", 60, 0, 100},
    {"AdaptiveDistance", 80, 0, 100},
    {"SmallAreaThreshold", 50, 0, 500},
    {"HoughMapThreshold", 0.4, 0, 1},
    {"HoughAngleDeviationFromHorizOrVertical", 1, 0, 10},
    {"EnableDebugging", 0, 0, 1},
    {"RedHue", 0, 0, 359},
    {"OrangeHue", 25, 0, 359},
    {"YellowHue", 60, 0, 359},
    {"GreenHue", 180, 0, 359},
    {"BlueHue", 220, 0, 359},
    {"WhiteIsLike", 4, 0, 5},
    {"WhiteSaturation", 0.6, 0, 1},
    {"MaxWhiteSaturation", 0, 0, 1},
}};

/// Stores the default, as a double, of each parameter that the store lacks, with one write.
inline void WriteMissingDefaults(platform::SettingsStore& settings, std::span<const Parameter> parameters)
{
    platform::SettingsStore::Batch batch(settings);
    for (const Parameter& parameter : parameters)
        if (!settings.Contains(parameter.key))
            settings.Set(parameter.key, parameter.defaultValue);
    batch.Commit();
}

} // namespace app
