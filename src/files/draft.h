/// A file written beside another and then put in its place.
#pragma once

#include "files/file_descriptor.h"

#include <filesystem>
#include <optional>

namespace files {

/// The draft has no name while it is written, where the file system allows, so that nothing is left when the process
/// is stopped midway; it is named only to be renamed. Its name is the same for every save of the file, so that drafts
/// cannot pile up, and the save that holds the lock on the file of that name may use it. Where the name holds what
/// this save may not use or remove, or what another process holds locked, the draft takes a name of its own instead: no
/// draft or lock of another, nor anything else at the name, is a reason to fail or to wait, and nothing there but a
/// file that may be a draft is opened. A draft not put in its place is removed.
class Draft
{
public:
    /// Gives none, with errno, where no draft can be made beside `target`.
    static std::optional<Draft> Start(const std::filesystem::path& target);

    Draft(Draft&& other) noexcept;
    Draft& operator=(Draft&&) = delete;
    Draft(const Draft&) = delete;
    ~Draft();

    int Get() const { return m_file.Get(); }

    /// Syncs the draft and renames it over its target; false, with errno, where it cannot.
    bool PutInPlace();

    /// Makes every draft one with a name, as on a file system without unnamed files, so that tests can take that road.
    static void UseNamedOnly(bool named);

private:
    Draft(FileDescriptor file, std::filesystem::path target, std::filesystem::path name);
    bool GiveName();

    FileDescriptor m_file; ///< Locked where the draft has the common name.
    std::filesystem::path m_target;
    std::filesystem::path m_name; ///< Empty while the draft has none.
};

} // namespace files
