/// How numbers are written and settings are ordered in what the user reads, the same in every locale.
#pragma once

#include <string>
#include <string_view>

namespace vision {

/// At most that many decimals and no trailing zeros: with two decimals this is the format "0.##".
std::string FormatDecimals(double value, int maxDecimals);

/// Dictionary order: punctuation before digits before letters. Case only breaks ties, lower case first.
bool KeyComesBefore(std::string_view a, std::string_view b);

} // namespace vision
