/// Dates and times on the local clock.
#pragma once

#include <chrono>
#include <string>

namespace pdf {

using DateTime = std::chrono::local_seconds;

constexpr DateTime kEarliestDate = std::chrono::local_days(std::chrono::year(1) / 1 / 1);

/// How far the local time zone is east of UTC at that moment.
std::chrono::seconds UtcOffsetAt(std::chrono::sys_seconds moment);
DateTime ToLocalTime(std::chrono::sys_seconds moment);

/// Year, month, day, hour, minute and second as fourteen digits.
std::string FormatDateDigits(DateTime time);

/// The text of a PDF date, such as "D:20240105143000+02'00'".
std::string FormatDate(DateTime time, std::chrono::seconds utcOffset);

/// Reads a PDF date, or one in a common form such as "2024-01-05 14:30"; kEarliestDate for anything else.
/// A PDF date that names its time zone is converted to local time.
DateTime ParseDate(const std::string& text);

} // namespace pdf
