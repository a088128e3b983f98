/// The one-line files through which the kernel shows and sets a device's attributes.
#pragma once

#include <filesystem>
#include <string>
#include <string_view>

namespace platform::linux {

/// Without its line break; empty when there is no such attribute.
std::string ReadAttribute(const std::filesystem::path& file);

/// Throws when the attribute is missing or the driver refuses the value.
void WriteAttribute(const std::filesystem::path& file, std::string_view value);

} // namespace platform::linux
