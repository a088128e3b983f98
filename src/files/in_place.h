/// Writing a file over itself so that a write cut short loses nothing of what it kept.
#pragma once

#include "files/file_descriptor.h"

#include <sys/types.h>

#include <chrono>
#include <cstdint>
#include <filesystem>
#include <span>
#include <system_error>
#include <vector>

namespace files {

/// Opens an existing file, or creates the one that a link leads to, to be written over; a file that may be written
/// but not read is written all the same. None, with errno, where it may not be written, or where other files keep
/// taking its name while it is opened.
FileDescriptor OpenToWriteOver(const std::filesystem::path& path);

/// Takes a turn among those who write `file` in place: alone with LOCK_EX, to write, or beside other readers with
/// LOCK_SH, to read it whole. It lasts until the descriptor is closed. False where another's turn did not end within
/// InPlace::kLongestTurn; a file system without locks gives the turn at once.
bool TakeTurn(int file, int lock);

/// Writes new content over an existing regular file from its start. Bytes that the file already holds where they
/// come are not written again, so that an update, which only appends, changes nothing of what stays. What is appended
/// goes to the disk first; the bytes that change within the old length follow, and a shorter content cuts the file
/// only once all else is written and synced. Every failure before the cut, and an end without Finish, gives the file
/// back its old length and bytes; so only the old bytes that are written over are kept. Failures come back as false,
/// with errno.
///
/// Writers in place of one file take turns, by a lock on it that lasts until the caller closes the descriptor. The
/// file's length and bytes are read only once the turn has come. Where another writer, or readers, keep the turn
/// longer than `kLongestTurn`, the write does not start: TurnCame() is false, Refusal() says who kept it, and the file
/// is left as it is. The descriptor
/// stays the caller's. One open for writing alone cannot be compared: its old bytes are then written over, and only
/// its old length comes back on a failure.
class InPlace
{
public:
    /// Longer than a save in place of any file that the program writes takes.
    static constexpr std::chrono::milliseconds kLongestTurn{5000};

    /// Waits for the turn.
    explicit InPlace(int file);
    ~InPlace();
    InPlace(const InPlace&) = delete;
    InPlace& operator=(const InPlace&) = delete;

    /// Whether the turn came within its bound.
    bool TurnCame() const { return m_turnCame; }
    /// Where the turn did not come: AnotherIsWriting(), or AnotherIsUsing() where only readers kept it.
    std::error_code Refusal() const;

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
    bool m_turnCame = true;
    bool m_keptByReaders = false;
    int m_error = 0; ///< Of a file whose old length is not known, or whose turn did not come.
    bool m_readable = false;
    bool m_done = false;
    bool m_touched = false; ///< Something of the new content has reached the file.
    off_t m_oldSize = 0;
    off_t m_at = 0; ///< Where the next byte of the new content goes.
    std::vector<Change> m_changes;
    size_t m_applied = 0;
    std::vector<uint8_t> m_tail; ///< Bytes beyond the old length that wait to be written.
    off_t m_tailAt = 0;
    std::vector<uint8_t> m_window; ///< Old bytes read ahead, from m_windowAt on.
    off_t m_windowAt = 0;
};

/// What a save in place says where another writer keeps the turn: that another program is writing the file.
std::error_code AnotherIsWriting();
/// What it says where readers keep it: that another program is using the file.
std::error_code AnotherIsUsing();

} // namespace files
