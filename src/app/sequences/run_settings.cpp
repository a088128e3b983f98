/*
 * Supplies the sequences with a numeric copy of the settings and with batch numbers. The copy
 * holds integers as doubles, so IsOn treats both types alike, while RaiseBatchId works on the
 * store itself because its result must last.
 */
#include "app/sequences/run_settings.h"

#include <cmath>
#include <limits>
#include <optional>

namespace app {
namespace {

constexpr int32_t kFirstBatch = 100;
constexpr int32_t kLargestInteger = std::numeric_limits<int32_t>::max();

/// The value of `key`, unless it is missing or an "inf" or "nan" that an owner wrote into the settings file.
std::optional<double> FiniteValue(const vision::ParameterMap& parameters, std::string_view key)
{
    const auto found = parameters.find(key);
    if (found == parameters.end() || !std::isfinite(found->second))
        return std::nullopt;
    return found->second;
}

} // namespace

vision::ParameterMap NumericSettings(const platform::SettingsStore& settings)
{
    vision::ParameterMap parameters;
    // Values of other types are left out; an integer 1 arrives as 1.0.
    for (const auto& [key, value] : settings.All())
        if (const auto* number = std::get_if<double>(&value))
            parameters.emplace(key, *number);
        else if (const auto* integer = std::get_if<int32_t>(&value))
            parameters.emplace(key, *integer);
    return parameters;
}

bool IsOn(const vision::ParameterMap& parameters, std::string_view key, bool whenMissing)
{
    const auto value = FiniteValue(parameters, key);
    // Both 0.5 and -1 count as on; a NaN gives whenMissing.
    return value ? *value != 0 : whenMissing;
}

int32_t RaiseBatchId(platform::SettingsStore& settings)
{
    const auto last = settings.Get<int32_t>("BatchID");
    // A stored 100 gives 101. A missing number or the largest integer gives 100, so the addition
    // cannot overflow.
    const int32_t next = last && *last < kLargestInteger ? *last + 1 : kFirstBatch;
    settings.Set("BatchID", next);
    return next;
}

} // namespace app
