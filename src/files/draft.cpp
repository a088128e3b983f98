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
    Ours,   ///< The name holds our draft, empty, and locked where the file system has locks.
    Free,   ///< Nothing has the name.
    Taken,  ///< The name holds what this save may not use or remove, or what another holds.
    Failed, ///< With errno.
};

bool MayNot(int error)
{
    return error == EACCES || error == EPERM;
}

/// Opens the file that has the name, for writing where it may be written, or else for reading, which is enough to see
/// whether it is locked.
FileDescriptor OpenNamed(const fs::path& name)
{
    FileDescriptor file(open(name.c_str(), O_RDWR | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC));
    if (!file && MayNot(errno))
        file = FileDescriptor(open(name.c_str(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC));
    return file;
}

/// Whether the name still holds the file that `file` has open.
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
/// of what a stopped save left there. A draft of another user, or with other names, is removed, not reused; one that
/// is locked, or that cannot be locked, may be another save's and is left alone.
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
                    return Claim::Failed;
                if (*named)
                    return Claim::Ours;
                continue;
            }
            if (errno != EEXIST)
                return MayNot(errno) ? Claim::Taken : Claim::Failed;
        }
        file = OpenNamed(name);
        if (!file && errno == ENOENT)
        {
            if (create)
                continue;
            return Claim::Free;
        }
        if (!file && errno == ELOOP)
        {
            if (unlink(name.c_str()) == 0)
                continue;
            return MayNot(errno) ? Claim::Taken : Claim::Failed;
        }
        if (!file)
            return MayNot(errno) ? Claim::Taken : Claim::Failed;
        // Its lock is held by a save that is writing it, or about to put it in its place.
        if (flock(file.Get(), LOCK_EX | LOCK_NB) != 0)
            return Claim::Taken;
        // The save that held it may have put it in its place meanwhile.
        const auto named = StillNamed(name, file.Get());
        if (!named)
            return Claim::Failed;
        if (!*named)
            continue;
        struct stat left
        {};
        const int flags = fcntl(file.Get(), F_GETFL);
        if (fstat(file.Get(), &left) != 0)
            return Claim::Failed;
        if (create && (flags & O_ACCMODE) == O_RDWR && left.st_uid == geteuid() && left.st_nlink == 1 &&
            S_ISREG(left.st_mode))
            return ftruncate(file.Get(), 0) == 0 ? Claim::Ours : Claim::Failed;
        if (unlink(name.c_str()) != 0)
            return MayNot(errno) ? Claim::Taken : Claim::Failed;
    }
}

/// A name that no other save uses, for when the common one is taken.
fs::path OwnName(const fs::path& target, unsigned number)
{
    return target.parent_path() / ("." + target.filename().string() + "." + std::to_string(getpid()) + "-" +
                                   std::to_string(number) + ".draft");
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
    if (!g_namedOnly)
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
    switch (ClaimName(common, true, file))
    {
    case Claim::Ours:
        return Draft(std::move(file), target, common);
    case Claim::Failed:
        return std::nullopt;
    case Claim::Free:
    case Claim::Taken:
        break;
    }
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
    const std::string unnamed = "/proc/self/fd/" + std::to_string(m_file.Get());
    const auto link = [&](const fs::path& name) {
        if (linkat(AT_FDCWD, unnamed.c_str(), AT_FDCWD, name.c_str(), AT_SYMLINK_FOLLOW) != 0)
            return false;
        m_name = name;
        return true;
    };
    const fs::path common = DraftName(m_target);
    for (FileDescriptor left;;)
    {
        if (link(common))
            return true;
        if (errno != EEXIST)
            return false;
        const Claim claim = ClaimName(common, false, left);
        if (claim == Claim::Failed)
            return false;
        if (claim == Claim::Taken)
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
