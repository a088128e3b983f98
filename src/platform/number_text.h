/// Numbers read from text in the same way in every locale.
#pragma once

#include <charconv>
#include <optional>
#include <string_view>

namespace platform {

/// The whole text as a number of that type; white space around it and a leading '+' are allowed.
/// "inf" and "nan" are floating-point numbers too.
template <typename Number>
std::optional<Number> ParseNumber(std::string_view text)
{
    constexpr std::string_view kWhiteSpace = " \t\r\n";
    const size_t first = text.find_first_not_of(kWhiteSpace);
    if (first == std::string_view::npos)
        return std::nullopt;
    text = text.substr(first, text.find_last_not_of(kWhiteSpace) - first + 1);
    if (text.starts_with('+') && !text.starts_with("+-"))
        text.remove_prefix(1);

    Number number{};
    const char* end = text.data() + text.size();
    const auto [stop, error] = std::from_chars(text.data(), end, number);
    if (error != std::errc() || stop != end)
        return std::nullopt;
    return number;
}

} // namespace platform
