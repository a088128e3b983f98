/// Writing a file over itself so that a write cut short loses nothing of what it kept.
#pragma once

#include "files/file_descriptor.h"

#include <sys/types.h>

#include <cstdint>
#include <filesystem>
#include <span>
#include <vector>

namespace files {

/// Opens an existing file, or creates the one that a link leads to, to be written over; a file that may be written
/// but not read is written all the same. None, with errno, where it may not be written.
FileDescriptor OpenToWriteOver(const std::filesystem::path& path);

/// Writes new content over an existing regular file from its start. Bytes that the file already holds where they
/// come are not written again, so that an update, which only appends, changes nothing of what stays. What is appended
/// goes to the disk first; the bytes that change within the old length follow, and a shorter content cuts the file
/// only then. Every failure, and an end without Finish, gives the file back its old length and bytes. Failures come
/// back as false, with errno.
///
/// Writers in place of one file take turns, by a lock on it that lasts until the caller closes the descriptor; one that
/// keeps the lock longer than any save takes is not waited for. The descriptor stays the caller's. One open for writing
/// alone cannot be compared: its old bytes are then written over, and only its old length comes back on a failure.
class InPlace
{
public:
    explicit InPlace(int file);
    ~InPlace();
    InPlace(const InPlace&) = delete;
    InPlace& operator=(const InPlace&) = delete;

    bool Write(std::span<const uint8_t> bytes);
    /// Writes what changed, cuts off what the new content does not hold, and syncs the file.
    bool Finish();

private:
    struct Change
    {
        off_t at;
        std::vector<uint8_t> old;
        std::vector<uint8_t> now;
    };

    bool ReadOld(off_t at, std::span<uint8_t> into, size_t& got) const;
    /// Compares bytes that go within the old length with what is there, and keeps those that differ.
    bool Compare(std::span<const uint8_t> bytes);
    bool WriteAt(off_t at, std::span<const uint8_t> bytes) const;
    bool WriteTail();
    bool Fail();
    void Restore();

    int m_file;
    int m_error = 0; ///< Of a file whose old length is not known.
    bool m_readable = false;
    bool m_done = false;
    bool m_touched = false; ///< Something of the new content has reached the file.
    bool m_cut = false;
    off_t m_oldSize = 0;
    off_t m_at = 0; ///< Where the next byte of the new content goes.
    std::vector<Change> m_changes;
    size_t m_applied = 0;
    std::vector<uint8_t> m_tail; ///< Bytes beyond the old length that wait to be written.
    off_t m_tailAt = 0;
    std::vector<uint8_t> m_cutOff; ///< The old bytes beyond a shorter content.
    std::vector<uint8_t> m_window; ///< Old bytes read ahead, from m_windowAt on.
    off_t m_windowAt = 0;
};

} // namespace files
