// Reads dates: those in the form of the PDF standard, and failing that a few common forms.
#include "pdf/objects/date_time.h"
#include "pdf/objects/text.h"

#include <array>
#include <ctime>

namespace pdf {
namespace {

using namespace std::chrono;

constexpr size_t kYearDigits = 4;

struct DateFields
{
    int year, month, day, hour, minute, second;
};

bool Within(int value, int first, int last)
{
    return value >= first && value <= last;
}

std::optional<DateTime> Compose(const DateFields& f)
{
    // The ranges come first because chrono's month and day hold an unspecified value when given a
    // number beyond 255, and date.ok() could then accept it.
    if (!Within(f.year, 1000, 9999) || !Within(f.month, 1, 12) || !Within(f.day, 1, 31) || !Within(f.hour, 0, 23) ||
        !Within(f.minute, 0, 59) || !Within(f.second, 0, 59))
        return std::nullopt;
    const year_month_day date = year(f.year) / f.month / f.day;
    // Refuses a day that the month lacks, such as 30 February.
    if (!date.ok())
        return std::nullopt;
    return local_days(date) + hours(f.hour) + minutes(f.minute) + seconds(f.second);
}

/// Takes that many characters as digits, whatever they are; 0 and nothing taken if there are fewer.
int TakeDigits(std::u32string_view& rest, size_t count = 2)
{
    if (rest.size() < count)
        return 0;
    int value = 0;
    // In "2024-01-05" the dash counts as 45 - 48 = -3, so the month "-0" becomes -30. Compose
    // refuses that, and ParseDate turns to the common forms.
    for (const char32_t character : rest.substr(0, count))
        value = 10 * value + (static_cast<int>(character) - '0');
    rest.remove_prefix(count);
    return value;
}

int TakeYear(std::u32string_view& rest)
{
    // Old programs wrote "19" and then the years since 1900, so 2005 is "19105".
    const int digits = TakeDigits(rest, kYearDigits);
    // 1910 followed by 5 gives 2000 + 0 + 5 = 2005, and 1912 followed by 3 gives 2023. Four digits
    // with nothing behind them stay the plain year.
    return Within(digits, 1910, 1919) && !rest.empty() ? 2000 + 10 * (digits - 1910) + TakeDigits(rest, 1) : digits;
}

int TakeMonthOrDay(std::u32string_view& rest)
{
    const int value = TakeDigits(rest);
    // A date may stop early, so "2024" means 1 January 2024.
    return value == 0 ? 1 : value;
}

/// `zone` is a text such as "+02'00'" or "Z".
DateTime FromZone(DateTime time, std::u32string_view zone)
{
    const bool east = zone.starts_with('+');
    // Needs at least one character, which ParseDate ensures. "Z" leaves nothing for TakeDigits, so
    // its offset is 0.
    zone.remove_prefix(1);
    minutes offset = hours(TakeDigits(zone));
    if (zone.size() >= std::string_view("'00'").size())
    {
        zone.remove_prefix(1);
        offset += minutes(TakeDigits(zone));
    }
    // East of UTC the clock is ahead, so 14:30 at +02'00' is 12:30 UTC, which ToLocalTime then
    // moves to the local zone.
    return ToLocalTime(sys_seconds(time.time_since_epoch()) + (east ? -offset : offset));
}

std::optional<DateTime> ParseCommonDate(const std::string& text)
{
    constexpr std::array kDates{"%Y-%m-%d", "%Y/%m/%d", "%m/%d/%Y", "%d %B %Y", "%B %d, %Y", "%A, %B %d, %Y"};
    constexpr std::array kTimes{"", " %H:%M", " %H:%M:%S", "T%H:%M:%S", " %I:%M %p", " %I:%M:%S %p"};
    for (const std::string date : kDates)
    {
        for (const char* time : kTimes)
        {
            // Cleared for each try, since a strptime that fails may have filled some fields.
            // Hours, minutes and seconds that the format lacks stay 0.
            tm f{};
            if (strptime(text.c_str(), (date + time).c_str(), &f) == text.c_str() + text.size())
                return Compose({f.tm_year + 1900, f.tm_mon + 1, f.tm_mday, f.tm_hour, f.tm_min, f.tm_sec});
        }
    }
    return std::nullopt;
}

} // namespace

DateTime ParseDate(const std::string& text)
{
    const std::u32string characters = DecodeUtf8(text);
    std::u32string_view rest = characters;
    if (rest.starts_with('D') || rest.starts_with('d'))
        rest.remove_prefix(rest.substr(1).starts_with(':') ? 2 : 1);
    if (rest.size() < kYearDigits)
        return kEarliestDate;

    // The braces guarantee evaluation from left to right, which matters because each call takes
    // its characters off `rest`.
    const std::optional<DateTime> time = Compose({TakeYear(rest), TakeMonthOrDay(rest), TakeMonthOrDay(rest),
                                                  TakeDigits(rest), TakeDigits(rest), TakeDigits(rest)});
    // The fallback gets the whole text, so "December 5, 2024" still has the D that was taken off
    // `rest`.
    if (!time)
        return ParseCommonDate(text).value_or(kEarliestDate);
    return rest.empty() ? *time : FromZone(*time, rest);
}

} // namespace pdf
