#include "pdf/writer/file_output.h"

#include "pdf/objects/errors.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace pdf {
namespace {

namespace fs = std::filesystem;

// The umask takes away from it.
constexpr mode_t kFileMode = 0666;

[[noreturn]] void ThrowFailure(const char* text)
{
    const std::string reason = LastSystemError();
    AuxException::Throw(text + reason, PdfErrors::_ERROR_DUMPDOCUMENT);
}

/// The first free one of ".name.draft", ".name.draft1", ... in the file's folder, made by `make`, which gives false
/// with errno EEXIST when the name is taken.
template <class Make>
bool NameDraft(const fs::path& path, fs::path& draft, Make make)
{
    for (int n = 0;; ++n)
    {
        draft = path;
        draft.replace_filename("." + path.filename().string() + ".draft" + (n > 0 ? std::to_string(n) : ""));
        if (make(draft))
            return true;
        if (errno != EEXIST)
        {
            draft.clear();
            return false;
        }
    }
}

/// A file without a name in the folder, so that nothing is left when the process is stopped midway; or, where the
/// file system has no such files, a draft with a name.
int CreateDraft(const fs::path& path, fs::path& draft)
{
    const fs::path folder = fs::absolute(path).parent_path();
    if (const int unnamed = open(folder.c_str(), O_TMPFILE | O_WRONLY | O_CLOEXEC, kFileMode);
        unnamed >= 0 || (errno != EOPNOTSUPP && errno != EISDIR))
        return unnamed;
    int named = -1;
    NameDraft(path, draft, [&named](const fs::path& name) {
        named = open(name.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, kFileMode);
        return named >= 0;
    });
    return named;
}

/// Links the file without a name into its folder.
bool GiveName(int descriptor, const fs::path& path, fs::path& draft)
{
    const std::string unnamed = "/proc/self/fd/" + std::to_string(descriptor);
    return NameDraft(path, draft, [&unnamed](const fs::path& name) {
        return linkat(AT_FDCWD, unnamed.c_str(), AT_FDCWD, name.c_str(), AT_SYMLINK_FOLLOW) == 0;
    });
}

/// Some file systems cannot sync a folder, and say so with EINVAL.
bool SyncFolder(const fs::path& file)
{
    const fs::path folder = fs::absolute(file).parent_path();
    const int descriptor = open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (descriptor < 0)
        return false;
    const bool synced = fsync(descriptor) == 0 || errno == EINVAL;
    close(descriptor);
    return synced;
}

} // namespace

PdfOutputToFile::~PdfOutputToFile()
{
    Discard();
}

void PdfOutputToFile::Discard()
{
    m_objFileStream.reset();
    if (!m_draftPath.empty())
        unlink(m_draftPath.c_str());
    m_draftPath.clear();
    m_targetPath.clear();
}

void PdfOutputToFile::Open()
{
    Discard();
    struct stat old
    {};
    const bool exists = stat(m_bstrPath.c_str(), &old) == 0;
    const bool regular = exists && S_ISREG(old.st_mode);
    // A link stays a link to the file that it names.
    const fs::path target = regular ? fs::canonical(m_bstrPath) : m_bstrPath;
    const int descriptor = exists && !regular ? -1 : CreateDraft(target, m_draftPath);
    // A device or a pipe cannot be replaced, nor a file in a folder that may not be written to: they are written to
    // where they are.
    if (descriptor < 0 && exists && (!regular || errno == EACCES || errno == EPERM))
    {
        m_objFileStream.reset(fopen(m_bstrPath.c_str(), "wbe"));
        if (!m_objFileStream)
            ThrowFailure("Opening output file failed: ");
        m_nTotalSizeWritten = 0;
        return;
    }
    if (descriptor < 0)
        ThrowFailure("Opening output file failed: ");
    m_targetPath = target;
    // The file that is replaced keeps its permissions.
    if (exists)
        fchmod(descriptor, old.st_mode & ~S_IFMT);
    m_objFileStream.reset(fdopen(descriptor, "wb"));
    if (!m_objFileStream)
    {
        close(descriptor);
        Discard();
        ThrowFailure("Opening output file failed: ");
    }
    m_nTotalSizeWritten = 0;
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
    const int descriptor = fileno(File());
    if (fsync(descriptor) != 0 || (m_draftPath.empty() && !GiveName(descriptor, m_targetPath, m_draftPath)) ||
        fclose(m_objFileStream.release()) != 0 || rename(m_draftPath.c_str(), m_targetPath.c_str()) != 0)
        ThrowFailure("Writing to output file failed: ");
    m_draftPath.clear();
    if (!SyncFolder(m_targetPath))
        ThrowFailure("Writing to output file failed: ");
}

} // namespace pdf
