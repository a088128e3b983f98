/*
 * Converts between UTC and local clock time and writes dates as PDF text, with the zone rules
 * taken from the C library.
 */
#include "pdf/objects/date_time.h"

#include "pdf/objects/numbers.h"

#include <ctime>

namespace pdf {

using namespace std::chrono;

seconds UtcOffsetAt(sys_seconds moment)
{
    const auto time = static_cast<time_t>(moment.time_since_epoch().count());
    tm local{};
    // POSIX does not require localtime_r to read the TZ setting, so tzset does it first.
    tzset();
    localtime_r(&time, &local);
    return seconds(local.tm_gmtoff);
}

DateTime ToLocalTime(sys_seconds moment)
{
    return DateTime(moment.time_since_epoch() + UtcOffsetAt(moment));
}

std::string FormatDateDigits(DateTime time)
{
    // Rounds down even before 1970, so the time since midnight is not negative.
    const local_days midnight = floor<days>(time);
    const year_month_day date(midnight);
    const hh_mm_ss clock(time - midnight);
    return FormatPadded(static_cast<int>(date.year()), 4) + FormatPadded(static_cast<unsigned>(date.month()), 2) +
           FormatPadded(static_cast<unsigned>(date.day()), 2) + FormatPadded(clock.hours().count(), 2) +
           FormatPadded(clock.minutes().count(), 2) + FormatPadded(clock.seconds().count(), 2);
}

std::string FormatDate(DateTime time, seconds utcOffset)
{
    // hh_mm_ss keeps its parts positive and the sign apart: -19800 seconds gives "-05'30'", and
    // zero gives "Z00'00'".
    const hh_mm_ss offset(utcOffset);
    const char sign = utcOffset == 0s ? 'Z' : offset.is_negative() ? '-' : '+';
    return "D:" + FormatDateDigits(time) + sign + FormatPadded(offset.hours().count(), 2) + "'" +
           FormatPadded(offset.minutes().count(), 2) + "'";
}

} // namespace pdf
