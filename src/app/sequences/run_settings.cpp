#include "app/sequences/run_settings.h"

#include <algorithm>
#include <limits>

namespace app {
namespace {

constexpr int32_t kFirstBatch = 100;
constexpr int32_t kLargestInteger = std::numeric_limits<int32_t>::max();

} // namespace

vision::ParameterMap NumericSettings(const platform::SettingsStore& settings)
{
    vision::ParameterMap parameters;
    for (const auto& [key, value] : settings.All())
        if (const auto* number = std::get_if<double>(&value))
            parameters.emplace(key, *number);
        else if (const auto* integer = std::get_if<int32_t>(&value))
            parameters.emplace(key, *integer);
    return parameters;
}

bool IsOn(const vision::ParameterMap& parameters, std::string_view key, bool whenMissing)
{
    const auto found = parameters.find(key);
    return found == parameters.end() ? whenMissing : found->second != 0;
}

platform::Milliseconds WarmUpOf(const vision::ParameterMap& parameters)
{
    const auto found = parameters.find("VideoDuration");
    const bool wanted = found != parameters.end() && found->second > 0;
    return platform::Milliseconds(wanted ? int32_t(std::min<double>(found->second, kLargestInteger)) : 0);
}

int32_t RaiseBatchId(platform::SettingsStore& settings)
{
    const auto last = settings.Get<int32_t>("BatchID");
    const int32_t next = last && *last < kLargestInteger ? *last + 1 : kFirstBatch;
    settings.Set("BatchID", next);
    return next;
}

} // namespace app
