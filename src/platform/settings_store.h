/// The program's settings: one flat set of named values, each a double, a 32-bit integer or a text.
#pragma once

#include "platform/number_text.h"

#include <cstdint>
#include <map>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <variant>

namespace platform {

using SettingValue = std::variant<double, int32_t, std::string>;

/// A text as it is; a number in the shortest form that reads back the same, in every locale.
std::string ToText(const SettingValue& value);

/// Holds its values in memory; a subclass makes them last. To be used on the UI thread only.
class SettingsStore
{
public:
    using Values = std::map<std::string, SettingValue, std::less<>>;

    explicit SettingsStore(Values values = {}) : m_values(std::move(values)) {}
    virtual ~SettingsStore() = default;

    const Values& All() const { return m_values; }
    bool Contains(std::string_view key) const { return m_values.contains(key); }

    /// The value as text, whatever its type.
    std::optional<std::string> Text(std::string_view key) const;

    /// The value read from its text as a number of that type, whatever its type. Nothing when the key is missing or
    /// the text reads as no such number.
    template <typename Number>
    std::optional<Number> ReadNumber(std::string_view key) const
    {
        const auto text = Text(key);
        return text ? ParseNumber<Number>(*text) : std::nullopt;
    }

    /// The value, or nothing when the key is missing. Throws when it holds another type.
    template <typename T>
    std::optional<T> Get(std::string_view key) const
    {
        const auto found = m_values.find(key);
        if (found == m_values.end())
            return std::nullopt;
        if (const T* value = std::get_if<T>(&found->second))
            return *value;
        throw std::runtime_error("The setting " + found->first + " holds a value of the wrong type.");
    }

    /// Outside a batch both throw, and change nothing, when the new state cannot be kept.
    void Set(std::string_view key, SettingValue value);
    void Remove(std::string_view key);

    /// Holds back the keeping of the changes made while it lives, and keeps them all with one write when it is
    /// committed: what lasts is all the old values or all the new. The changes take effect in memory at once. A batch
    /// made while another one lives joins that one.
    class Batch
    {
    public:
        explicit Batch(SettingsStore& store);

        /// Takes the changes back unless they have been committed.
        ~Batch();

        Batch(const Batch&) = delete;
        Batch& operator=(const Batch&) = delete;

        /// Keeps the changes, or throws and takes them back.
        void Commit();

    private:
        SettingsStore& m_store;
        std::optional<Values> m_before; ///< Set while this is the batch that writes.
    };

    /// What the user should be told about how the store was opened: that its file was damaged, say.
    virtual std::optional<std::string> Notice() const { return std::nullopt; }

protected:
    /// Makes `values` outlast the program, or throws.
    virtual void Keep(const Values& /*values*/) {}

private:
    void Replace(Values values);

    Values m_values;
    bool m_batched = false;
};

} // namespace platform
