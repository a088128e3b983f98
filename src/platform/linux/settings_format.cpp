/*
 * Turns settings into lines of text and back. Both directions share the type words, the separator
 * and the escapes, so a change to one side must be matched on the other. Parsing is all or
 * nothing: one bad line, a repeated key or a lost closing line rejects the whole text, and no
 * partial set of values gets out.
 */
#include "platform/linux/settings_format.h"

#include "platform/number_text.h"

#include <charconv>
#include <sstream>

namespace platform::linux {
namespace {

constexpr std::string_view kDouble = "double";
constexpr std::string_view kInteger = "int";
constexpr std::string_view kText = "text";
constexpr std::string_view kEquals = " = ";
constexpr std::string_view kClosingLine = "end";
constexpr std::string_view kEscape = "\\x";
constexpr size_t kEscapeLength = kEscape.size() + 2;

// Escaping the equals sign keeps the separator out of keys and texts, and escaping line breaks
// keeps a value on one line. For example, a=b becomes a\x3db, since 61 is 3 * 16 + 13.
std::string Escaped(std::string_view text)
{
    constexpr std::string_view kHexDigits = "0123456789abcdef";
    std::string escaped;
    for (const char c : text)
    {
        // Where char is signed, the bytes of UTF-8 letters are negative and would count as control
        // characters; as unsigned ones they pass unchanged.
        const auto byte = static_cast<uint8_t>(c);
        if (byte < ' ' || c == '\\' || c == '"' || c == '=')
            escaped += std::string(kEscape) + kHexDigits[byte / 16] + kHexDigits[byte % 16];
        else
            escaped += c;
    }
    return escaped;
}

std::optional<std::string> Unescaped(std::string_view text)
{
    std::string plain;
    // Each round moves the plain part and one escape out of the front of the text, so a backslash
    // that came from an escape is never read again.
    for (size_t escape = text.find('\\'); escape != std::string_view::npos; escape = text.find('\\'))
    {
        plain += text.substr(0, escape);
        text.remove_prefix(escape);
        if (!text.starts_with(kEscape) || text.size() < kEscapeLength)
            return std::nullopt;
        uint8_t byte = 0;
        const char* end = text.data() + kEscapeLength;
        // Both digits must be used up: \x4g stops after the 4 and is refused.
        if (std::from_chars(text.data() + kEscape.size(), end, byte, 16).ptr != end)
            return std::nullopt;
        plain += static_cast<char>(byte);
        text.remove_prefix(kEscapeLength);
    }
    return plain.append(text);
}

std::string FormatLine(const std::string& key, const SettingValue& value)
{
    const std::string assignment = " " + Escaped(key) + std::string(kEquals);
    if (const auto* text = std::get_if<std::string>(&value))
        return std::string(kText) + assignment + '"' + Escaped(*text) + '"';
    return std::string(std::holds_alternative<double>(value) ? kDouble : kInteger) + assignment + ToText(value);
}

std::optional<SettingValue> ParseValue(std::string_view type, std::string_view text)
{
    if (type == kDouble)
        return ParseNumber<double>(text);
    if (type == kInteger)
        return ParseNumber<int32_t>(text);
    // The length check matters for a lone quotation mark, which both starts and ends with one.
    if (type == kText && text.size() >= 2 && text.starts_with('"') && text.ends_with('"'))
        return Unescaped(text.substr(1, text.size() - 2));
    return std::nullopt;
}

/// False when the line is malformed or repeats a key.
bool AddLine(std::string_view line, SettingsStore::Values& values)
{
    const size_t space = line.find(' ');
    const size_t equals = line.find(kEquals);
    // The separator itself starts with a space, so the first space is never beyond it. The two
    // coincide when the key is missing, as in "int = 5".
    if (equals == std::string_view::npos || space == equals)
        return false;
    const auto key = Unescaped(line.substr(space + 1, equals - space - 1));
    const auto value = ParseValue(line.substr(0, space), line.substr(equals + kEquals.size()));
    // emplace leaves an existing key alone and reports false, which makes a duplicate an error.
    return key && value && values.emplace(*key, *value).second;
}

} // namespace

std::string FormatSettings(const SettingsStore::Values& values)
{
    std::string text = "# The cube robot's settings. Edit them only while the program is not running.\n";
    for (const auto& [key, value] : values)
        text += FormatLine(key, value) + '\n';
    return text + std::string(kClosingLine) + '\n';
}

std::optional<SettingsStore::Values> ParseSettings(std::string_view text)
{
    SettingsStore::Values values;
    bool closed = false;
    std::istringstream lines{std::string(text)};
    for (std::string line; std::getline(lines, line);)
    {
        // On a blank line the search gives npos, and adding 1 wraps to 0, so the whole line is
        // erased. Spaces at the end of a text value survive, as its closing quotation mark follows
        // them.
        line.erase(line.find_last_not_of(" \t\r") + 1);
        if (line.empty() || line.starts_with('#'))
            continue;
        // Only blank lines and remarks may follow the closing line.
        if (closed)
            return std::nullopt;
        closed = line == kClosingLine;
        if (!closed && !AddLine(line, values))
            return std::nullopt;
    }
    if (!closed)
        return std::nullopt;
    return values;
}

} // namespace platform::linux
