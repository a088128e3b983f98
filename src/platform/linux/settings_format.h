/// The text of the settings file.
#pragma once

#include "platform/settings_store.h"

#include <optional>
#include <string>
#include <string_view>

namespace platform::linux {

/// One line for each value, and a closing line that shows the file to be whole:
///
///     double AreaPercentage = 0.01
///     int BatchID = 100
///     text RunCommand = "Solve the cube"
///     end
///
/// In keys and texts, control characters and the characters \ " = are written as \x and two hexadecimal digits.
std::string FormatSettings(const SettingsStore::Values& values);

/// Nothing when the text is damaged. Empty lines and lines that start with # are passed over.
std::optional<SettingsStore::Values> ParseSettings(std::string_view text);

} // namespace platform::linux
