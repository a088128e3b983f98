/// Reading a file whole, and replacing one so that a power cut cannot tear it.
#pragma once

#include <cstdint>
#include <filesystem>
#include <span>
#include <vector>

namespace platform::linux {

/// Throws a std::system_error that names the file.
std::vector<uint8_t> ReadWholeFile(const std::filesystem::path& file);

/// At every moment the disk holds the old content or the new, and the new once this returns. Creates the folders
/// that lead to the file. Throws a std::system_error that names the file.
void ReplaceFile(const std::filesystem::path& file, std::span<const uint8_t> content);

} // namespace platform::linux
