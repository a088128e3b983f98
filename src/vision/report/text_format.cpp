/*
 * Prints a number in full and then trims it, and compares keys through a rank of kind and folded
 * code. The two functions share no state.
 */
#include "vision/report/text_format.h"

#include <algorithm>
#include <charconv>
#include <cstdint>
#include <limits>
#include <utility>

namespace vision {
namespace {

enum class CharacterKind
{
    Punctuation,
    Digit,
    Letter
};

// The kind is compared first, so '_' (0x5F) sorts before 'A' and 'a' alike, though its code lies
// between theirs.
std::pair<CharacterKind, uint8_t> DictionaryRank(char character)
{
    constexpr uint8_t kFirstBeyondAscii = 0x80;
    const auto code = static_cast<uint8_t>(character);
    if (code >= 'A' && code <= 'Z')
        return {CharacterKind::Letter, code - 'A' + 'a'};
    if ((code >= 'a' && code <= 'z') || code >= kFirstBeyondAscii)
        return {CharacterKind::Letter, code};
    return {code >= '0' && code <= '9' ? CharacterKind::Digit : CharacterKind::Punctuation, code};
}

} // namespace

std::string FormatDecimals(double value, int maxDecimals)
{
    constexpr size_t kLongestWholePart = std::numeric_limits<double>::max_exponent10 + sizeof("-0.");
    std::string text(kLongestWholePart + maxDecimals, '\0');
    const auto written =
        std::to_chars(text.data(), text.data() + text.size(), value, std::chars_format::fixed, maxDecimals);
    text.resize(written.ptr - text.data());

    // Without a point the zeros belong to the number: 100 with no decimals stays "100".
    if (text.find('.') != std::string::npos)
    {
        text.erase(text.find_last_not_of('0') + 1);
        if (text.ends_with('.'))
            text.pop_back();
    }
    // -0.001 with two decimals is trimmed from "-0.00" to "-0", which ends here.
    return text == "-0" ? "0" : text;
}

bool KeyComesBefore(std::string_view a, std::string_view b)
{
    // Identical keys also end here and give false, as a sort requires.
    if (std::ranges::equal(a, b, {}, DictionaryRank, DictionaryRank))
        return a > b; // Lower case has the higher codes.
    return std::ranges::lexicographical_compare(a, b, {}, DictionaryRank, DictionaryRank);
}

} // namespace vision
