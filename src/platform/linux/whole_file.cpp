#include "platform/linux/whole_file.h"

#include "platform/linux/file_descriptor.h"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <sys/xattr.h>

#include <algorithm>
#include <array>
#include <cstdio>
#include <optional>

namespace platform::linux {
namespace {

namespace fs = std::filesystem;

// The umask takes away from both.
constexpr mode_t kFileMode = 0666;
constexpr mode_t kFolderMode = 0777;
constexpr mode_t kModeBits = 07777;

/// Some file systems cannot sync a folder, and say so with EINVAL.
bool SyncFolder(const FileDescriptor& folder)
{
    return fsync(folder.Get()) == 0 || errno == EINVAL;
}

FileDescriptor OpenOrCreateFolder(const fs::path& path, const std::string& failure)
{
    constexpr int kFlags = O_RDONLY | O_DIRECTORY | O_CLOEXEC;
    FileDescriptor folder(open(path.c_str(), kFlags));
    if (!folder && errno == ENOENT && path.has_relative_path())
    {
        const FileDescriptor parent = OpenOrCreateFolder(path.parent_path(), failure);
        if ((mkdir(path.c_str(), kFolderMode) != 0 && errno != EEXIST) || !SyncFolder(parent))
            ThrowSystemError(failure);
        folder = FileDescriptor(open(path.c_str(), kFlags));
    }
    if (!folder)
        ThrowSystemError(failure);
    return folder;
}

bool WriteAll(const FileDescriptor& file, std::span<const uint8_t> content)
{
    while (!content.empty())
    {
        const ssize_t count = TEMP_FAILURE_RETRY(write(file.Get(), content.data(), content.size()));
        if (count < 0)
            return false;
        content = content.subspan(static_cast<size_t>(count));
    }
    return true;
}

bool SameFile(const struct stat& one, const struct stat& other)
{
    return one.st_dev == other.st_dev && one.st_ino == other.st_ino;
}

/// The names of the file's extended attributes, its access list among them, in order; none where the file system has
/// none.
std::optional<std::vector<std::string>> AttributeNames(int file)
{
    for (;;)
    {
        const ssize_t size = flistxattr(file, nullptr, 0);
        if (size < 0)
            return errno == ENOTSUP ? std::optional(std::vector<std::string>{}) : std::nullopt;
        std::string list(static_cast<size_t>(size), '\0');
        const ssize_t got = flistxattr(file, list.data(), list.size());
        if (got < 0 && errno == ERANGE)
            continue;
        if (got < 0)
            return std::nullopt;
        list.resize(static_cast<size_t>(got));
        std::vector<std::string> names;
        for (size_t at = 0; at < list.size(); at += names.back().size() + 1)
            names.emplace_back(list.c_str() + at);
        std::ranges::sort(names);
        return names;
    }
}

std::optional<std::string> Attribute(int file, const std::string& name)
{
    for (;;)
    {
        const ssize_t size = fgetxattr(file, name.c_str(), nullptr, 0);
        if (size < 0)
            return std::nullopt;
        std::string value(static_cast<size_t>(size), '\0');
        const ssize_t got = fgetxattr(file, name.c_str(), value.data(), value.size());
        if (got >= 0)
            return value.substr(0, static_cast<size_t>(got));
        if (errno != ERANGE)
            return std::nullopt;
    }
}

/// Gives the draft the attributes of the file, and takes away those that it got from its folder.
bool CopyAttributes(int file, int draft)
{
    const auto names = AttributeNames(file);
    const auto own = AttributeNames(draft);
    if (!names || !own)
        return false;
    for (const std::string& name : *own)
        if (!std::ranges::binary_search(*names, name) && fremovexattr(draft, name.c_str()) != 0)
            return false;
    for (const std::string& name : *names)
    {
        const auto value = Attribute(file, name);
        if (!value || fsetxattr(draft, name.c_str(), value->data(), value->size(), 0) != 0)
            return false;
    }
    return AttributeNames(draft) == names;
}

/// Whether a file put in the place of `target`, which `file` holds open and `old` describes, can keep the old file's
/// other names, and whether the rename is allowed.
bool MayBeReplaced(const struct stat& old, int file, const fs::path& target)
{
    struct stat named
    {};
    struct stat folder
    {};
    if (!S_ISREG(old.st_mode) || old.st_nlink != 1 || stat(target.c_str(), &named) != 0 || !SameFile(named, old) ||
        stat(target.parent_path().c_str(), &folder) != 0 || folder.st_dev != old.st_dev)
        return false;
    // In a folder like /tmp only the file's owner and the folder's may rename over it.
    if ((folder.st_mode & S_ISVTX) && old.st_uid != geteuid() && folder.st_uid != geteuid())
        return false;
    // Nor can a file mounted on the name be renamed over.
    struct statx mounted
    {};
    struct statx parent
    {};
    return statx(file, "", AT_EMPTY_PATH, STATX_MNT_ID, &mounted) != 0 ||
           statx(AT_FDCWD, target.parent_path().c_str(), 0, STATX_MNT_ID, &parent) != 0 ||
           !(mounted.stx_mask & parent.stx_mask & STATX_MNT_ID) || mounted.stx_mnt_id == parent.stx_mnt_id;
}

/// Gives the draft the owner, group, attributes and mode of the file, where the user may, and says whether it has them.
bool BecomeLike(int draft, int file, const struct stat& old)
{
    struct stat made
    {};
    if (fstat(draft, &made) != 0 ||
        ((made.st_uid != old.st_uid || made.st_gid != old.st_gid) && fchown(draft, old.st_uid, old.st_gid) != 0) ||
        !CopyAttributes(file, draft) || fchmod(draft, old.st_mode & kModeBits) != 0 || fstat(draft, &made) != 0)
        return false;
    return made.st_uid == old.st_uid && made.st_gid == old.st_gid &&
           (made.st_mode & kModeBits) == (old.st_mode & kModeBits);
}

} // namespace

std::vector<uint8_t> ReadWholeFile(const fs::path& file)
{
    const std::string failure = "Cannot read " + file.string();
    const FileDescriptor in(open(file.c_str(), O_RDONLY | O_CLOEXEC));
    if (!in)
        ThrowSystemError(failure);

    std::vector<uint8_t> content;
    std::array<uint8_t, 16384> chunk;
    while (const ssize_t count = TEMP_FAILURE_RETRY(read(in.Get(), chunk.data(), chunk.size())))
    {
        if (count < 0)
            ThrowSystemError(failure);
        content.insert(content.end(), chunk.begin(), chunk.begin() + count);
    }
    return content;
}

void ReplaceFile(const fs::path& file, std::span<const uint8_t> content)
{
    const std::string failure = "Cannot write " + file.string();
    // An existing file says itself whether it may be written; and a link to a file that does not exist yet creates
    // that file.
    struct stat named
    {};
    struct stat old
    {};
    const bool exists = lstat(file.c_str(), &named) == 0;
    const bool dangling = exists && S_ISLNK(named.st_mode) && stat(file.c_str(), &old) != 0;
    FileDescriptor existing;
    if (exists)
    {
        existing = FileDescriptor(open(file.c_str(), O_WRONLY | O_CREAT | O_NOCTTY | O_CLOEXEC, kFileMode));
        if (!existing || fstat(existing.Get(), &old) != 0)
            ThrowSystemError(failure);
    }
    std::error_code unresolved;
    fs::path target = exists && !dangling ? fs::canonical(file, unresolved) : fs::path();
    if (target.empty())
        target = fs::absolute(file);
    const FileDescriptor folder = OpenOrCreateFolder(target.parent_path(), failure);

    // The draft's name is fixed, so that power cuts cannot pile drafts up. Its writers therefore take turns, and so do
    // those that write in place.
    TEMP_FAILURE_RETRY(flock(folder.Get(), LOCK_EX));
    if (!exists || (!dangling && !unresolved && MayBeReplaced(old, existing.Get(), target)))
    {
        const fs::path draft = target.parent_path() / ("." + target.filename().string() + ".draft");
        unlink(draft.c_str());
        FileDescriptor out(open(draft.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, kFileMode));
        if (out && (!exists || BecomeLike(out.Get(), existing.Get(), old)))
        {
            if (!WriteAll(out, content) || fsync(out.Get()) != 0 || rename(draft.c_str(), target.c_str()) != 0)
            {
                const int error = errno;
                unlink(draft.c_str());
                ThrowSystemError(failure, error);
            }
            // The file is replaced; syncing the folder only hastens the new name to the disk.
            SyncFolder(folder);
            return;
        }
        // Where no draft may be made beside an existing file, or none can stand for it, it is written in place.
        const int error = errno;
        if (!exists || (!out && error != EACCES && error != EPERM))
            ThrowSystemError(failure, error);
        unlink(draft.c_str());
    }
    if ((S_ISREG(old.st_mode) && ftruncate(existing.Get(), 0) != 0) || !WriteAll(existing, content))
        ThrowSystemError(failure);
}

} // namespace platform::linux
