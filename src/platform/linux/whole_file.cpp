#include "platform/linux/whole_file.h"

#include "files/draft.h"
#include "files/in_place.h"
#include "files/replacement.h"
#include "files/write_signals.h"
#include "platform/linux/file_descriptor.h"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>

#include <array>
#include <cstdio>
#include <optional>
#include <system_error>

namespace platform::linux {
namespace {

namespace fs = std::filesystem;
using files::BecomeLike;
using files::Draft;
using files::MayBeReplaced;
using files::SyncFolder;

// The umask takes away from it.
constexpr mode_t kFolderMode = 0777;

/// Creates the folders that lead to a file, each synced into its parent. One that exists need not be readable.
void CreateFolders(const fs::path& path, const std::string& failure)
{
    struct stat status
    {};
    if (stat(path.c_str(), &status) == 0 || errno != ENOENT || !path.has_relative_path())
        return;
    CreateFolders(path.parent_path(), failure);
    if (mkdir(path.c_str(), kFolderMode) != 0 && errno != EEXIST)
        ThrowSystemError(failure);
    const FileDescriptor parent(open(path.parent_path().c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
    if (!parent || !SyncFolder(parent.Get()))
        ThrowSystemError(failure);
}

bool WriteAll(int file, std::span<const uint8_t> content)
{
    while (!content.empty())
    {
        const ssize_t count = TEMP_FAILURE_RETRY(write(file, content.data(), content.size()));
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
    // Not while another writes it in place; after the bound on a writer's turn it is read as it is.
    struct stat status
    {};
    if (fstat(in.Get(), &status) == 0 && S_ISREG(status.st_mode))
        files::TakeTurn(in.Get(), LOCK_SH);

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
        existing = files::OpenToWriteOver(file);
        if (!existing || fstat(existing.Get(), &old) != 0)
            ThrowSystemError(failure);
    }
    std::error_code unresolved;
    fs::path target = exists && !dangling ? fs::canonical(file, unresolved) : fs::path();
    if (target.empty())
        target = fs::absolute(file);
    CreateFolders(target.parent_path(), failure);

    if (!exists || (!dangling && !unresolved && MayBeReplaced(old, existing.Get(), target)))
    {
        std::optional<Draft> draft = Draft::Start(target);
        if (draft && (!exists || BecomeLike(draft->Get(), existing.Get(), old)))
        {
            if (!WriteAll(draft->Get(), content) || !draft->PutInPlace())
                ThrowSystemError(failure);
            return;
        }
        // Where no draft may be made beside an existing file, or none can stand for it, it is written in place.
        if (!exists || (!draft && errno != EACCES && errno != EPERM))
            ThrowSystemError(failure);
    }
    if (!S_ISREG(old.st_mode))
    {
        const files::NoBrokenPipeSignal reported(files::RaisesPipeSignal(existing.Get()));
        if (!WriteAll(existing.Get(), content))
            ThrowSystemError(failure);
        return;
    }
    files::InPlace inPlace(existing.Get());
    if (!inPlace.TurnCame())
        throw std::system_error(inPlace.Refusal(), failure);
    if (!inPlace.Write(content) || !inPlace.Finish())
        ThrowSystemError(failure);
}

} // namespace platform::linux
