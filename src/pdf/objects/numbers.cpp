/*
 * Converts numbers with the standard to_chars and from_chars, which ignore the locale. Integers
 * share one routine that pads with zeros, while doubles are written with fixed decimals and then
 * trimmed. Exact comparison avoids doubles altogether and reduces both texts to one normal form.
 */
#include "pdf/objects/numbers.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <cmath>
#include <limits>

namespace pdf {
namespace {

std::string PaddedDigits(uint64_t value, int base, size_t minDigits)
{
    // Room for 64 binary digits, so no base from 2 up can overflow it.
    std::array<char, std::numeric_limits<uint64_t>::digits> buffer;
    const std::string digits(buffer.begin(), std::to_chars(buffer.begin(), buffer.end(), value, base).ptr);
    // The inner minimum keeps the unsigned subtraction from wrapping when there are already more
    // digits than asked for.
    return std::string(minDigits - std::min(minDigits, digits.size()), '0') + digits;
}

/// A decimal number as its significant digits and the power of ten of the last one.
struct Decimal
{
    bool negative = false;
    std::string digits; ///< Neither begins nor ends with a zero; empty for zero.
    int64_t exponent = 0;

    bool operator==(const Decimal&) const = default;
};

// Expects a text that is a decimal number and does not check it. "+.50" gives digits "50" and
// exponent -2, then "5" and -1 once the last zero goes. "0.5" gives "05" and -1, then "5" and -1,
// so the two are equal.
Decimal DecimalOf(std::string_view text)
{
    Decimal decimal;
    if (!text.empty() && (text.front() == '-' || text.front() == '+'))
    {
        decimal.negative = text.front() == '-';
        text.remove_prefix(1);
    }
    const size_t point = text.find('.');
    std::string digits(text.substr(0, point));
    if (point != std::string_view::npos)
    {
        const std::string_view fraction = text.substr(point + 1);
        digits += fraction;
        decimal.exponent = -std::ssize(fraction);
    }
    const size_t last = digits.find_last_not_of('0');
    // Zero drops its sign and exponent here, so "-0.00" equals "0".
    if (last == std::string::npos)
        return {};
    decimal.exponent += std::ssize(digits) - 1 - static_cast<int64_t>(last);
    decimal.digits = digits.substr(0, last + 1);
    decimal.digits.erase(0, decimal.digits.find_first_not_of('0'));
    return decimal;
}

} // namespace

std::string FormatNumber(double value)
{
    if (!std::isfinite(value))
        return "0";

    constexpr int kDecimals = 6;
    constexpr size_t kLongest = std::numeric_limits<double>::max_exponent10 + kDecimals + sizeof("-1.");
    std::array<char, kLongest> buffer;
    char* end = std::to_chars(buffer.begin(), buffer.end(), value, std::chars_format::fixed, kDecimals).ptr;

    std::string text(buffer.begin(), end);
    // Fixed form with six decimals has a point, so zeros before it are not touched: "100.000000"
    // becomes "100." and then "100".
    text.erase(text.find_last_not_of('0') + 1);
    if (text.ends_with('.'))
        text.pop_back();
    // A tiny negative value such as -0.0000001 is rounded to "-0.000000" and trimmed to "-0".
    return text == "-0" ? "0" : text;
}

std::string FormatPadded(int64_t value, size_t minDigits)
{
    const auto bits = static_cast<uint64_t>(value);
    // Negating the unsigned bits also works for the lowest int64_t, whose positive value does not
    // fit. The sign is not counted in `minDigits`: -5 with 2 gives "-05".
    return value < 0 ? "-" + PaddedDigits(-bits, 10, minDigits) : PaddedDigits(bits, 10, minDigits);
}

std::string FormatHex(uint32_t value, size_t minDigits)
{
    return PaddedDigits(value, 16, minDigits);
}

std::optional<double> ParseNumber(std::string_view text)
{
    // from_chars refuses a leading plus, so it is taken off, but not from "+-5", which would
    // otherwise pass as -5.
    if (text.starts_with('+') && !text.starts_with("+-"))
        text.remove_prefix(1);

    double value = 0;
    const char* end = text.data() + text.size();
    const auto [stop, error] = std::from_chars(text.data(), end, value, std::chars_format::fixed);
    // "1e5" fails because reading stops at the "e"; "inf" and "nan" are read by from_chars and
    // need the last test.
    if (error != std::errc{} || stop != end || !std::isfinite(value))
        return std::nullopt;
    return value;
}

bool SameDecimal(std::string_view first, std::string_view second)
{
    return DecimalOf(first) == DecimalOf(second);
}

int32_t Truncate(double value)
{
    using Limits = std::numeric_limits<int32_t>;
    // Converting a double outside the range is undefined, so it is clamped first. NaN is handled
    // before that, since clamp would let it through.
    return std::isnan(value) ? 0 : static_cast<int32_t>(std::clamp<double>(value, Limits::min(), Limits::max()));
}

std::optional<int> HexDigitValue(char32_t character)
{
    if (character >= '0' && character <= '9')
        return character - '0';
    if (character >= 'a' && character <= 'f')
        return character - 'a' + 10;
    if (character >= 'A' && character <= 'F')
        return character - 'A' + 10;
    return std::nullopt;
}

} // namespace pdf
