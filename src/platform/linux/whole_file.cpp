#include "platform/linux/whole_file.h"

#include "platform/linux/file_descriptor.h"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>

#include <array>
#include <cstdio>

namespace platform::linux {
namespace {

namespace fs = std::filesystem;

// The umask takes away from both.
constexpr mode_t kFileMode = 0666;
constexpr mode_t kFolderMode = 0777;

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
    const fs::path folderPath = fs::absolute(file).parent_path();
    const FileDescriptor folder = OpenOrCreateFolder(folderPath, failure);

    // The draft's name is fixed, so that power cuts cannot pile drafts up. Its writers therefore take turns.
    TEMP_FAILURE_RETRY(flock(folder.Get(), LOCK_EX));
    const fs::path draft = folderPath / ("." + file.filename().string() + ".draft");
    unlink(draft.c_str());

    const FileDescriptor out(open(draft.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, kFileMode));
    if (!out || !WriteAll(out, content) || fsync(out.Get()) != 0 || rename(draft.c_str(), file.c_str()) != 0)
    {
        const int error = errno;
        unlink(draft.c_str());
        ThrowSystemError(failure, error);
    }
    if (!SyncFolder(folder))
        ThrowSystemError(failure);
}

} // namespace platform::linux
