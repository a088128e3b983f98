#include "files/draft.h"

#include "files/replacement.h"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <optional>
#include <string>
#include <utility>

namespace files {
namespace {

namespace fs = std::filesystem;

// The umask takes away from it.
constexpr mode_t kFileMode = 0666;

bool g_namedOnly = false;

enum class Claim
{
    Ours,  ///< The name holds our draft, new, and locked where the file system has locks.
    Free,  ///< Nothing has the name.
    Taken, ///< The name holds what this save may not use or remove, or what another holds locked.
};

enum class Found
{
    Nothing,
    Leftover, ///< A file of one name, opened.
    Other,    ///< Anything else, or a file that may not be opened; left alone.
};

/// A descriptor's file by a name that leads to it, where the process file system is mounted.
std::string ByDescriptor(int file)
{
    return "/proc/self/fd/" + std::to_string(file);
}

/// Opens what has the name where it may be a draft that a stopped save left: a file of one name, opened to be written
/// where it may be, as a lock on a network file system asks, or else for reading. Nothing else is opened, since
/// opening a pipe or a device can have effects of its own: what has the name is looked at through a descriptor that
/// only points at it, and then opened through that descriptor, so that what is opened is what was looked at. Without
/// the process file system it cannot be, and the file is left alone.
Found OpenLeftover(const fs::path& name, FileDescriptor& left)
{
    const FileDescriptor found(open(name.c_str(), O_PATH | O_NOFOLLOW | O_CLOEXEC));
    if (!found)
        return errno == ENOENT ? Found::Nothing : Found::Other;
    struct stat status
    {};
    if (fstat(found.Get(), &status) != 0 || !S_ISREG(status.st_mode) || status.st_nlink != 1)
        return Found::Other;
    const std::string opened = ByDescriptor(found.Get());
    for (const int mode : {O_RDWR, O_RDONLY})
    {
        left = FileDescriptor(open(opened.c_str(), mode | O_NONBLOCK | O_NOCTTY | O_CLOEXEC));
        if (left)
            return Found::Leftover;
    }
    return Found::Other;
}

/// Whether the name still holds the file that `file` has open; none where that cannot be seen.
std::optional<bool> StillNamed(const fs::path& name, int file)
{
    struct stat opened
    {};
    struct stat named
    {};
    if (fstat(file, &opened) != 0)
        return std::nullopt;
    if (lstat(name.c_str(), &named) != 0)
        return errno == ENOENT ? std::optional(false) : std::nullopt;
    return SameFile(opened, named);
}

/// Takes the common name of the drafts. With `create`, makes `file` our draft of that name; without, frees the name
/// of what a stopped save left there. A draft that a save left is removed, never reused, since another program may
/// still have it open; one that is locked, or that cannot be locked, may be another save's and is left alone, and so
/// is all that a save never leaves: a link, a file of more names, a folder, a pipe, a device or a socket. Whatever
/// cannot be taken is no failure: the save takes a name of its own, and that says why where it cannot.
Claim ClaimName(const fs::path& name, bool create, FileDescriptor& file)
{
    for (;;)
    {
        // A file that we have just made is ours, unless another save locks it first; where the file system has no
        // locks, it is ours at once.
        if (create)
        {
            file = FileDescriptor(open(name.c_str(), O_RDWR | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, kFileMode));
            if (file && flock(file.Get(), LOCK_EX | LOCK_NB) != 0)
                return errno == EWOULDBLOCK ? Claim::Taken : Claim::Ours;
            if (file)
            {
                const auto named = StillNamed(name, file.Get());
                if (!named)
                    return Claim::Taken;
                if (*named)
                    return Claim::Ours;
                continue;
            }
            if (errno != EEXIST)
                return Claim::Taken;
        }
        FileDescriptor left;
        switch (OpenLeftover(name, left))
        {
        case Found::Nothing:
            if (create)
                continue;
            return Claim::Free;
        case Found::Other:
            return Claim::Taken;
        case Found::Leftover:
            break;
        }
        // Its lock is held by a save that is writing it, or about to put it in its place.
        if (flock(left.Get(), LOCK_EX | LOCK_NB) != 0)
            return Claim::Taken;
        // The save that held it may have put it in its place meanwhile.
        const auto named = StillNamed(name, left.Get());
        if (!named)
            return Claim::Taken;
        // Removed while it is locked, so that no other save takes it over first.
        if (*named && unlink(name.c_str()) != 0)
            return Claim::Taken;
    }
}

/// A name that no other save uses, for when the common one is taken.
fs::path OwnName(const fs::path& target, unsigned number)
{
    return DraftName(target, std::to_string(getpid()) + "-" + std::to_string(number));
}

} // namespace

void Draft::UseNamedOnly(bool named)
{
    g_namedOnly = named;
}

Draft::Draft(FileDescriptor file, fs::path target, fs::path name)
    : m_file(std::move(file)), m_target(std::move(target)), m_name(std::move(name))
{}

Draft::Draft(Draft&& other) noexcept
    : m_file(std::move(other.m_file)), m_target(std::move(other.m_target)), m_name(std::exchange(other.m_name, {}))
{}

Draft::~Draft()
{
    // Removed while it is still locked, so that no other save takes it over first.
    if (!m_name.empty())
        unlink(m_name.c_str());
}

std::optional<Draft> Draft::Start(const fs::path& target)
{
    // An unnamed draft gets its name through the process file system.
    struct stat descriptors
    {};
    if (!g_namedOnly && stat("/proc/self/fd", &descriptors) == 0)
    {
        FileDescriptor unnamed(open(target.parent_path().c_str(), O_TMPFILE | O_RDWR | O_CLOEXEC, kFileMode));
        // Locked, so that a save that finds it named keeps away until it is in its place.
        if (unnamed)
        {
            flock(unnamed.Get(), LOCK_EX | LOCK_NB);
            return Draft(std::move(unnamed), target, {});
        }
        if (errno != EOPNOTSUPP && errno != EISDIR)
            return std::nullopt;
    }
    const fs::path common = DraftName(target);
    FileDescriptor file;
    if (ClaimName(common, true, file) == Claim::Ours)
        return Draft(std::move(file), target, common);
    for (unsigned number = 1;; ++number)
    {
        const fs::path own = OwnName(target, number);
        file = FileDescriptor(open(own.c_str(), O_RDWR | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, kFileMode));
        if (file)
            return Draft(std::move(file), target, own);
        if (errno != EEXIST)
            return std::nullopt;
    }
}

bool Draft::GiveName()
{
    const std::string unnamed = ByDescriptor(m_file.Get());
    const auto link = [&](const fs::path& name) {
        if (linkat(AT_FDCWD, unnamed.c_str(), AT_FDCWD, name.c_str(), AT_SYMLINK_FOLLOW) != 0)
            return false;
        m_name = name;
        return true;
    };
    const fs::path common = DraftName(m_target);
    for (FileDescriptor unused;;)
    {
        if (link(common))
            return true;
        if (errno != EEXIST || ClaimName(common, false, unused) == Claim::Taken)
            break;
    }
    for (unsigned number = 1;; ++number)
    {
        if (link(OwnName(m_target, number)))
            return true;
        if (errno != EEXIST)
            return false;
    }
}

bool Draft::PutInPlace()
{
    if (fsync(m_file.Get()) != 0 || (m_name.empty() && !GiveName()) || rename(m_name.c_str(), m_target.c_str()) != 0)
        return false;
    // The file is saved. Syncing its folder only hastens the new name to the disk, and a folder that may not be read
    // cannot be synced.
    m_name.clear();
    m_file.Close();
    const FileDescriptor folder(open(m_target.parent_path().c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
    if (folder)
        SyncFolder(folder.Get());
    return true;
}

} // namespace files
