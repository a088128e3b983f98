/// What the measuring programs share: a stopwatch, simple statistics, memory figures and their arguments.
#pragma once

#include <sys/resource.h>
#include <unistd.h>

#include <algorithm>
#include <charconv>
#include <chrono>
#include <cstdint>
#include <fstream>
#include <numeric>
#include <optional>
#include <string_view>
#include <vector>

namespace bench {

// Uses the steady clock, so a change of the system time during the work can't distort the result.
// What `work` returns is dropped.
template <typename Work>
double MillisecondsOf(Work work)
{
    const auto start = std::chrono::steady_clock::now();
    work();
    return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
}

struct Summary
{
    double mean = 0;
    double median = 0;
    double worst = 0;
};

// Takes its own copy of the times, since the median and the worst are read from them in sorted
// order.
inline Summary Summarize(std::vector<double> times)
{
    // Without this, `count - 1` would wrap around and `back()` would read from an empty vector.
    if (times.empty())
        return {};
    std::ranges::sort(times);
    const size_t count = times.size();
    // The median of 4 times averages indexes 1 and 2; of 5 times, both indexes are 2, the middle
    // one.
    return {std::accumulate(times.begin(), times.end(), 0.0) / static_cast<double>(count),
            (times[(count - 1) / 2] + times[count / 2]) / 2, times.back()};
}

inline double ResidentMegabytes()
{
    double allPages = 0;
    double residentPages = 0;
    // Counts are in pages, hence the page size below. If the read fails, the result is 0.
    std::ifstream("/proc/self/statm") >> allPages >> residentPages;
    return residentPages * static_cast<double>(sysconf(_SC_PAGESIZE)) / (1024 * 1024);
}

inline double PeakMegabytes()
{
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    // The kernel's own mark lags a little behind.
    return std::max(static_cast<double>(usage.ru_maxrss) / 1024, ResidentMegabytes());
}

// Accepts only a text that is a number from end to end: "12x", "-1", an empty text and a number
// over 64 bits all give nullopt.
inline std::optional<uint64_t> ReadNumber(std::string_view text)
{
    uint64_t number = 0;
    const auto [end, error] = std::from_chars(text.begin(), text.end(), number);
    return error == std::errc{} && end == text.end() ? std::optional(number) : std::nullopt;
}

} // namespace bench
