#include "files/in_place.h"

#include "files/replacement.h"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <string>
#include <thread>

namespace files {
namespace {

constexpr size_t kPieceSize = 65536;
constexpr off_t kJoinedGap = 64;

constexpr std::chrono::milliseconds kTurnPoll{10};

// The umask takes away from it.
constexpr mode_t kFileMode = 0666;

enum class KeptBy
{
    Writer = 1,
    Readers,
};

class TurnCategory : public std::error_category
{
public:
    const char* name() const noexcept override { return "turn"; }
    std::string message(int keptBy) const override
    {
        return keptBy == static_cast<int>(KeptBy::Readers) ? "Another program is using the file"
                                                           : "Another program is writing the file";
    }
};

const TurnCategory& Turns()
{
    static const TurnCategory category;
    return category;
}

// How often a file is looked at again that something else took the place of while it was opened.
constexpr int kLooks = 8;

} // namespace

std::error_code AnotherIsWriting()
{
    return {static_cast<int>(KeptBy::Writer), Turns()};
}

std::error_code AnotherIsUsing()
{
    return {static_cast<int>(KeptBy::Readers), Turns()};
}

FileDescriptor OpenToWriteOver(const std::filesystem::path& path)
{
    // Opened by name, as the system's own rules on shared folders ask, and then seen to be what was looked at: a pipe
    // or a device is opened for writing alone, as it always was, so that a pipe waits for its reader.
    for (int look = 0; look < kLooks; ++look)
    {
        struct stat looked
        {};
        const bool found = stat(path.c_str(), &looked) == 0;
        if (!found && errno != ENOENT)
            return {};
        const bool regular = !found || S_ISREG(looked.st_mode);
        constexpr int kFlags = O_CREAT | O_NOCTTY | O_CLOEXEC;
        FileDescriptor file(open(path.c_str(), (regular ? O_RDWR : O_WRONLY) | kFlags, kFileMode));
        if (!file && regular && errno == EACCES)
            file = FileDescriptor(open(path.c_str(), O_WRONLY | kFlags, kFileMode));
        struct stat opened
        {};
        if (!file || fstat(file.Get(), &opened) != 0)
            return {};
        if (found ? SameFile(opened, looked) : S_ISREG(opened.st_mode))
            return file;
    }
    errno = EAGAIN;
    return {};
}

bool TakeTurn(int file, int lock)
{
    // A file system without locks has no turns to wait for.
    const auto end = std::chrono::steady_clock::now() + InPlace::kLongestTurn;
    while (flock(file, lock | LOCK_NB) != 0 && errno == EWOULDBLOCK)
    {
        if (std::chrono::steady_clock::now() >= end)
            return false;
        std::this_thread::sleep_for(kTurnPoll);
    }
    return true;
}

InPlace::InPlace(int file) : m_file(file)
{
    if (!TakeTurn(file, LOCK_EX))
    {
        m_turnCame = false;
        m_error = EWOULDBLOCK;
        m_done = true;
        // Readers share their turns, so a reader's turn that comes at once tells that no writer holds one.
        m_keptByReaders = flock(file, LOCK_SH | LOCK_NB) == 0;
        if (m_keptByReaders)
            flock(file, LOCK_UN);
        errno = EWOULDBLOCK;
        return;
    }
    struct stat status
    {};
    if (fstat(file, &status) != 0)
        m_error = errno;
    m_oldSize = m_tailAt = status.st_size;
    const int flags = fcntl(file, F_GETFL);
    m_readable = flags >= 0 && (flags & O_ACCMODE) == O_RDWR;
}

std::error_code InPlace::Refusal() const
{
    return m_keptByReaders ? AnotherIsUsing() : AnotherIsWriting();
}

InPlace::~InPlace()
{
    if (!m_done)
        Restore();
}

bool InPlace::WriteAt(off_t at, std::span<const uint8_t> bytes) const
{
    while (!bytes.empty())
    {
        const ssize_t count = TEMP_FAILURE_RETRY(pwrite(m_file, bytes.data(), bytes.size(), at));
        if (count < 0)
            return false;
        bytes = bytes.subspan(static_cast<size_t>(count));
        at += count;
    }
    return true;
}

bool InPlace::ReadOld(off_t at, std::span<uint8_t> into, size_t& got) const
{
    for (got = 0; got < into.size();)
    {
        const ssize_t count = TEMP_FAILURE_RETRY(pread(m_file, into.data() + got, into.size() - got, at + got));
        if (count < 0)
            return false;
        if (count == 0)
            break;
        got += static_cast<size_t>(count);
    }
    return true;
}

bool InPlace::Compare(std::span<const uint8_t> bytes)
{
    for (off_t at = m_at; !bytes.empty();)
    {
        if (at < m_windowAt || at >= m_windowAt + static_cast<off_t>(m_window.size()))
        {
            m_window.resize(std::min<size_t>(kPieceSize, static_cast<size_t>(m_oldSize - at)));
            m_windowAt = at;
            size_t got = 0;
            if (!ReadOld(at, m_window, got))
                return false;
            m_window.resize(got);
            // Someone else cut the file shorter meanwhile: the rest is appended.
            if (got == 0)
            {
                m_oldSize = m_tailAt = at;
                return true;
            }
        }
        const auto offset = static_cast<size_t>(at - m_windowAt);
        const size_t count = std::min(bytes.size(), m_window.size() - offset);
        for (size_t i = 0; i < count; ++i)
        {
            const uint8_t old = m_window[offset + i];
            if (old == bytes[i])
                continue;
            const off_t here = at + static_cast<off_t>(i);
            // Changes a few bytes apart are kept as one, so that scattered ones cost no more than their bytes.
            const off_t gap =
                m_changes.empty() ? here : here - m_changes.back().at - static_cast<off_t>(m_changes.back().now.size());
            if (m_changes.empty() || gap > kJoinedGap || gap > static_cast<off_t>(i))
                m_changes.push_back({.at = here, .old = {}, .now = {}});
            else if (gap > 0)
            {
                const auto same = bytes.subspan(i - static_cast<size_t>(gap), static_cast<size_t>(gap));
                m_changes.back().old.insert(m_changes.back().old.end(), same.begin(), same.end());
                m_changes.back().now.insert(m_changes.back().now.end(), same.begin(), same.end());
            }
            m_changes.back().old.push_back(old);
            m_changes.back().now.push_back(bytes[i]);
        }
        at += static_cast<off_t>(count);
        m_at = at;
        bytes = bytes.subspan(count);
    }
    return true;
}

bool InPlace::WriteTail()
{
    if (m_tail.empty())
        return true;
    m_touched = true;
    if (!WriteAt(m_tailAt, m_tail))
        return false;
    m_tailAt += static_cast<off_t>(m_tail.size());
    m_tail.clear();
    return true;
}

bool InPlace::Write(std::span<const uint8_t> bytes)
{
    if (m_done || m_error)
    {
        errno = m_error ? m_error : EBADF;
        return false;
    }
    if (m_at < m_oldSize && !bytes.empty())
    {
        const auto inside = bytes.first(std::min(bytes.size(), static_cast<size_t>(m_oldSize - m_at)));
        const off_t from = m_at;
        if (m_readable && !Compare(inside))
            return Fail();
        if (!m_readable)
        {
            m_touched = true;
            if (!WriteAt(m_at, inside))
                return Fail();
            m_at += static_cast<off_t>(inside.size());
        }
        bytes = bytes.subspan(static_cast<size_t>(m_at - from));
    }
    m_tail.insert(m_tail.end(), bytes.begin(), bytes.end());
    m_at += static_cast<off_t>(bytes.size());
    return m_tail.size() < kPieceSize || WriteTail() || Fail();
}

bool InPlace::Finish()
{
    if (m_done || m_error)
    {
        errno = m_error ? m_error : EBADF;
        return false;
    }
    if (!WriteTail())
        return Fail();
    // The appended bytes reach the disk before the changes that may make sense of them.
    if (m_touched && !m_changes.empty() && fdatasync(m_file) != 0)
        return Fail();
    for (const Change& change : m_changes)
    {
        ++m_applied;
        m_touched = true;
        if (!WriteAt(change.at, change.now))
            return Fail();
    }
    if (fsync(m_file) != 0)
        return Fail();
    if (m_at >= m_oldSize)
    {
        m_done = true;
        return true;
    }
    // What the new content does not hold goes last, so that none of it need be kept to come back: until the cut the
    // file can be given back, and after it only its length is left to sync.
    if (ftruncate(m_file, m_at) != 0)
        return Fail();
    m_done = true;
    return fsync(m_file) == 0;
}

bool InPlace::Fail()
{
    Restore();
    return false;
}

void InPlace::Restore()
{
    m_done = true;
    if (!m_touched)
        return;
    const int error = errno;
    for (size_t i = 0; i < m_applied; ++i)
        WriteAt(m_changes[i].at, m_changes[i].old);
    ftruncate(m_file, m_oldSize);
    fsync(m_file);
    errno = error;
}

} // namespace files
