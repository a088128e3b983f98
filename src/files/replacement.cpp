#include "files/replacement.h"

#include <fcntl.h>
#include <sys/xattr.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <optional>
#include <string>
#include <vector>

namespace files {
namespace {

namespace fs = std::filesystem;

constexpr mode_t kModeBits = 07777;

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

} // namespace

bool SameFile(const struct stat& one, const struct stat& other)
{
    return one.st_dev == other.st_dev && one.st_ino == other.st_ino;
}

fs::path DraftName(const fs::path& target)
{
    return target.parent_path() / ("." + target.filename().string() + ".draft");
}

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

bool SyncFolder(int folder)
{
    return fsync(folder) == 0 || errno == EINVAL;
}

} // namespace files
