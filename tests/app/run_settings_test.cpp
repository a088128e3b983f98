#include "app/sequences/run_settings.h"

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

} // namespace
} // namespace app
