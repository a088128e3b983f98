/// Numbers to and from text, the same in every locale.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace pdf {

/// Six decimals at most, no trailing zeros, no exponent. PDF has no form for infinity and NaN; they become 0.
std::string FormatNumber(double value);

/// Decimal, with zeros in front up to `minDigits`.
std::string FormatPadded(int64_t value, size_t minDigits);

/// Lower-case hexadecimal, with zeros in front up to `minDigits`.
std::string FormatHex(uint32_t value, size_t minDigits = 1);

/// Reads a whole text such as "-1.5", "+.5" or "7."; nothing if it is not a decimal number.
std::optional<double> ParseNumber(std::string_view text);

/// Whether the two decimal numbers are equal, read exactly and not as doubles: "+.50" and "0.5" are, "9007199254740993"
/// and "9007199254740992" are not. Zero has no sign.
bool SameDecimal(std::string_view first, std::string_view second);

/// Drops the fraction. Values beyond the range give its nearest end, and NaN gives 0.
int32_t Truncate(double value);

/// The value of a hexadecimal digit of either case; nothing for any other character.
std::optional<int> HexDigitValue(char32_t character);

} // namespace pdf
