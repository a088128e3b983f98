/// Reading a file whole, and replacing one so that a power cut cannot tear it.
#pragma once

#include <cstdint>
#include <filesystem>
#include <span>
#include <vector>

namespace platform::linux {

/// Throws a std::system_error that names the file. A file that another writes in place is read once that write is
/// done, or as it is where it takes longer than a writer's turn may.
std::vector<uint8_t> ReadWholeFile(const std::filesystem::path& file);

/// At every moment the disk holds the old content or the new, and the new once this returns. Creates the folders
/// that lead to the file. Throws a std::system_error that names the file.
///
/// A new file stands in the old one's place only where it can keep all that the old one's users see of it: its owner,
/// group, mode, attributes and other names. Elsewhere the file is written in place and synced, where a failure gives
/// it back as it was but a power cut can tear it, and a file that may not be written is refused. Saves in place of one
/// file take turns; where the turn does not come within its bound, the file is refused and left as it is. A pipe or a
/// device is opened for writing alone and written. A link is followed, and a link to no file yet creates that file.
void ReplaceFile(const std::filesystem::path& file, std::span<const uint8_t> content);

} // namespace platform::linux
