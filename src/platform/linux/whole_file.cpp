#include "platform/linux/whole_file.h"

#include "files/replacement.h"
#include "platform/linux/file_descriptor.h"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>

#include <array>
#include <cstdio>

namespace platform::linux {
namespace {

namespace fs = std::filesystem;
using files::BecomeLike;
using files::DraftName;
using files::MayBeReplaced;
using files::SyncFolder;

// The umask takes away from both.
constexpr mode_t kFileMode = 0666;
constexpr mode_t kFolderMode = 0777;

FileDescriptor OpenOrCreateFolder(const fs::path& path, const std::string& failure)
{
    constexpr int kFlags = O_RDONLY | O_DIRECTORY | O_CLOEXEC;
    FileDescriptor folder(open(path.c_str(), kFlags));
    if (!folder && errno == ENOENT && path.has_relative_path())
    {
        const FileDescriptor parent = OpenOrCreateFolder(path.parent_path(), failure);
        if ((mkdir(path.c_str(), kFolderMode) != 0 && errno != EEXIST) || !SyncFolder(parent.Get()))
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
        const fs::path draft = DraftName(target);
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
            SyncFolder(folder.Get());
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
