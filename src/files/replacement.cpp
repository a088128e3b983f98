#include "files/replacement.h"

#include <fcntl.h>
#include <sys/xattr.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <cerrno>
#include <climits>
#include <cstdint>
#include <cstdio>
#include <optional>
#include <string>
#include <vector>

namespace files {
namespace {

namespace fs = std::filesystem;

constexpr mode_t kModeBits = 07777;

constexpr std::string_view kDraftEnd = ".draft";
// Room for the longest name of a save's own: a dot, a process number, a dash and a count.
constexpr size_t kOwnRoom = 20;
// A tilde and 16 hexadecimal digits.
constexpr size_t kSumRoom = 17;

/// Of the whole name, and the same in every run, so that a save finds the draft that a stopped one left.
uint64_t NameSum(std::string_view name)
{
    constexpr uint64_t kStart = 14695981039346656037U;
    constexpr uint64_t kFactor = 1099511628211U;
    uint64_t sum = kStart;
    for (const char c : name)
        sum = (sum ^ static_cast<uint8_t>(c)) * kFactor;
    return sum;
}

/// The file's name in its drafts' names. Where the longest own name would not fit, it keeps as much of its start as
/// leaves room for the sum, cut where a character begins.
std::string DraftStem(const fs::path& target)
{
    std::string name = target.filename().string();
    // Some file systems count a name's limit in characters of their own and tell it as the bytes that these may take,
    // more than such a name may have.
    const long longest = pathconf(target.parent_path().c_str(), _PC_NAME_MAX);
    const size_t limit = longest > 0 ? std::min<size_t>(static_cast<size_t>(longest), NAME_MAX) : NAME_MAX;
    const size_t fixed = 1 + kOwnRoom + kDraftEnd.size();
    if (fixed + name.size() <= limit)
        return name;
    size_t cut = std::min(name.size(), limit - std::min(limit, fixed + kSumRoom));
    while (cut > 0 && (static_cast<uint8_t>(name[cut]) & 0xC0U) == 0x80U)
        --cut;
    std::array<char, kSumRoom + 1> sum{};
    std::snprintf(sum.data(), sum.size(), "~%016llx", static_cast<unsigned long long>(NameSum(name)));
    name.resize(cut);
    return name + sum.data();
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

} // namespace

bool SameFile(const struct stat& one, const struct stat& other)
{
    return one.st_dev == other.st_dev && one.st_ino == other.st_ino;
}

fs::path DraftName(const fs::path& target, std::string_view own)
{
    std::string name = "." + DraftStem(target);
    if (!own.empty())
        name.append(".").append(own);
    return target.parent_path() / name.append(kDraftEnd);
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
