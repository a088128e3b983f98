#include "pdf/writer/file_output.h"

#include "files/file_descriptor.h"
#include "files/replacement.h"
#include "pdf/objects/errors.h"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

namespace pdf {
namespace {

namespace fs = std::filesystem;
using files::BecomeLike;
using files::DraftName;
using files::FileDescriptor;
using files::MayBeReplaced;
using files::SameFile;
using files::SyncFolder;

// The umask takes away from it.
constexpr mode_t kFileMode = 0666;

bool g_namedDraftsOnly = false;

[[noreturn]] void ThrowFailure(const char* text)
{
    const std::string reason = LastSystemError();
    AuxException::Throw(text + reason, PdfErrors::_ERROR_DUMPDOCUMENT);
}

/// A draft's name is the same for every save of the file, so that drafts cannot pile up. Whoever holds the lock on the
/// file of that name may use the name; the saves of one file therefore take turns. Gives that file, locked, empty and
/// ours alone, or -1 with errno. Without `create` it removes the file and gives -1 with ENOENT once the name is free.
int LockDraft(const fs::path& draft, bool create)
{
    for (;;)
    {
        FileDescriptor file(open(draft.c_str(), O_WRONLY | O_NOFOLLOW | O_CLOEXEC | (create ? O_CREAT : 0), kFileMode));
        if (!file && errno == ELOOP && unlink(draft.c_str()) == 0)
            continue;
        struct stat locked
        {};
        if (!file || TEMP_FAILURE_RETRY(flock(file.Get(), LOCK_EX)) != 0 || fstat(file.Get(), &locked) != 0)
            return -1;
        // The save that held it may have put it in its place meanwhile.
        struct stat named
        {};
        const bool gone = lstat(draft.c_str(), &named) != 0;
        if (gone && errno != ENOENT)
            return -1;
        if (gone || !SameFile(locked, named))
            continue;
        // What a stopped save left. One of another user, or with other names, is removed, not reused.
        if (create && locked.st_uid == geteuid() && locked.st_nlink == 1 && S_ISREG(locked.st_mode))
            return ftruncate(file.Get(), 0) == 0 ? file.Release() : -1;
        if (unlink(draft.c_str()) != 0)
            return -1;
    }
}

/// A file without a name in the folder, so that nothing is left when the process is stopped midway; or, where the
/// file system has no such files, the draft with its name.
int CreateDraft(const fs::path& target, fs::path& draft)
{
    if (!g_namedDraftsOnly)
    {
        FileDescriptor unnamed(open(target.parent_path().c_str(), O_TMPFILE | O_WRONLY | O_CLOEXEC, kFileMode));
        // Locked, so that a save that finds it named waits until it is in its place.
        if (unnamed)
        {
            flock(unnamed.Get(), LOCK_EX);
            return unnamed.Release();
        }
        if (errno != EOPNOTSUPP && errno != EISDIR)
            return -1;
    }
    const int named = LockDraft(DraftName(target), true);
    if (named >= 0)
        draft = DraftName(target);
    return named;
}

/// Links the file without a name into its folder, in the place of a draft that a stopped save left there.
bool GiveName(int descriptor, const fs::path& target, fs::path& draft)
{
    const std::string unnamed = "/proc/self/fd/" + std::to_string(descriptor);
    const fs::path name = DraftName(target);
    while (linkat(AT_FDCWD, unnamed.c_str(), AT_FDCWD, name.c_str(), AT_SYMLINK_FOLLOW) != 0)
        if (errno != EEXIST || LockDraft(name, false) >= 0 || errno != ENOENT)
            return false;
    draft = name;
    return true;
}

} // namespace

void PdfOutputToFile::UseNamedDraftsOnly(bool named)
{
    g_namedDraftsOnly = named;
}

PdfOutputToFile::~PdfOutputToFile()
{
    Discard();
}

void PdfOutputToFile::Discard()
{
    // Removed while it is still locked, so that no other save takes it over first.
    if (!m_draftPath.empty())
        unlink(m_draftPath.c_str());
    m_draftPath.clear();
    m_objFileStream.reset();
    m_targetPath.clear();
}

bool PdfOutputToFile::StartDraft(const fs::path& target, const struct stat* old, int file)
{
    FileDescriptor draft(CreateDraft(target, m_draftPath));
    if (!draft)
    {
        // Where no draft may be made beside an existing file, it is written in place, as it always was.
        if (old && (errno == EACCES || errno == EPERM || errno == ELOOP || errno == ENOLCK))
            return false;
        ThrowFailure("Opening output file failed: ");
    }
    if (old && !BecomeLike(draft.Get(), file, *old))
    {
        Discard();
        return false;
    }
    m_objFileStream.reset(fdopen(draft.Get(), "wb"));
    if (!m_objFileStream)
    {
        Discard();
        ThrowFailure("Opening output file failed: ");
    }
    draft.Release();
    m_targetPath = target;
    return true;
}

void PdfOutputToFile::Open()
{
    Discard();
    m_nTotalSizeWritten = 0;
    struct stat named
    {};
    if (lstat(m_bstrPath.c_str(), &named) != 0)
    {
        if (errno != ENOENT)
            ThrowFailure("Opening output file failed: ");
        StartDraft(fs::absolute(m_bstrPath), nullptr, -1);
        return;
    }
    // The file itself says whether it may be written, as when every save wrote in place; and a link to a file that
    // does not exist yet creates that file.
    struct stat old
    {};
    const bool dangling = S_ISLNK(named.st_mode) && stat(m_bstrPath.c_str(), &old) != 0;
    FileDescriptor file(open(m_bstrPath.c_str(), O_WRONLY | O_CREAT | O_NOCTTY | O_CLOEXEC, kFileMode));
    if (!file || fstat(file.Get(), &old) != 0)
        ThrowFailure("Opening output file failed: ");
    std::error_code unresolved;
    const fs::path target = dangling ? fs::path() : fs::canonical(m_bstrPath, unresolved);
    if (!target.empty() && MayBeReplaced(old, file.Get(), target) && StartDraft(target, &old, file.Get()))
        return;

    // Devices and pipes among them.
    if (S_ISREG(old.st_mode) && ftruncate(file.Get(), 0) != 0)
        ThrowFailure("Opening output file failed: ");
    m_objFileStream.reset(fdopen(file.Get(), "wb"));
    if (!m_objFileStream)
        ThrowFailure("Opening output file failed: ");
    file.Release();
}

FILE* PdfOutputToFile::File() const
{
    if (!m_objFileStream)
        throw std::logic_error("The output file has not been opened.");
    return m_objFileStream.get();
}

void PdfOutputToFile::Flush()
{
    if (fflush(File()) != 0)
        ThrowFailure("Flushing to output file failed: ");
}

void PdfOutputToFile::Write(ByteView bytes)
{
    if (!bytes.empty() && fwrite(bytes.data(), 1, bytes.size(), File()) != bytes.size())
        ThrowFailure("Writing to output file failed: ");
    m_nTotalSizeWritten += bytes.size();
}

void PdfOutputToFile::Close()
{
    if (!m_objFileStream)
        return;
    Flush();
    if (m_targetPath.empty())
    {
        if (fclose(m_objFileStream.release()) != 0)
            ThrowFailure("Flushing to output file failed: ");
        return;
    }
    // The draft stays open, and so locked, until it is in its place.
    const int descriptor = fileno(File());
    if (fsync(descriptor) != 0 || (m_draftPath.empty() && !GiveName(descriptor, m_targetPath, m_draftPath)) ||
        rename(m_draftPath.c_str(), m_targetPath.c_str()) != 0)
        ThrowFailure("Writing to output file failed: ");
    // The file is saved. Syncing its folder only hastens the new name to the disk, and a folder that may not be read
    // cannot be synced.
    m_draftPath.clear();
    m_objFileStream.reset();
    const FileDescriptor folder(open(m_targetPath.parent_path().c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
    if (folder)
        SyncFolder(folder.Get());
    m_targetPath.clear();
}

} // namespace pdf
