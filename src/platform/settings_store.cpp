#include "platform/settings_store.h"

#include <array>
#include <charconv>
#include <cmath>
#include <utility>

namespace platform {
namespace {

/// Left to itself to_chars writes 100000 as "1e+05", because that is shorter.
std::string NumberText(double number)
{
    const double size = std::abs(number);
    const bool plain = size == 0 || (size >= 1e-5 && size < 1e15);
    std::array<char, 32> digits;
    const auto format = plain ? std::chars_format::fixed : std::chars_format::scientific;
    return {digits.data(), std::to_chars(digits.begin(), digits.end(), number, format).ptr};
}

} // namespace

std::string ToText(const SettingValue& value)
{
    if (const auto* number = std::get_if<double>(&value))
        return NumberText(*number);
    if (const auto* integer = std::get_if<int32_t>(&value))
        return std::to_string(*integer);
    return std::get<std::string>(value);
}

std::optional<std::string> SettingsStore::Text(std::string_view key) const
{
    const auto found = m_values.find(key);
    if (found == m_values.end())
        return std::nullopt;
    return ToText(found->second);
}

void SettingsStore::Set(std::string_view key, SettingValue value)
{
    Values values = m_values;
    values.insert_or_assign(std::string(key), std::move(value));
    Replace(std::move(values));
}

void SettingsStore::Remove(std::string_view key)
{
    Values values = m_values;
    values.erase(std::string(key));
    Replace(std::move(values));
}

void SettingsStore::Replace(Values values)
{
    if (values == m_values)
        return;
    if (!m_batched)
        Keep(values);
    m_values = std::move(values);
}

SettingsStore::Batch::Batch(SettingsStore& store) : m_store(store)
{
    if (!m_store.m_batched)
        m_before = m_store.m_values;
    m_store.m_batched = true;
}

SettingsStore::Batch::~Batch()
{
    if (!m_before)
        return;
    m_store.m_values = std::move(*m_before);
    m_store.m_batched = false;
}

void SettingsStore::Batch::Commit()
{
    if (!m_before)
        return;
    Values before = *std::exchange(m_before, std::nullopt);
    m_store.m_batched = false;
    if (m_store.m_values == before)
        return;
    try
    {
        m_store.Keep(m_store.m_values);
    }
    catch (...)
    {
        m_store.m_values = std::move(before);
        throw;
    }
}

} // namespace platform
