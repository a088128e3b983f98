#include "pdf/writer/file_output.h"

#include "files/file_descriptor.h"
#include "files/replacement.h"
#include "files/write_signals.h"
#include "pdf/objects/errors.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace pdf {
namespace {

namespace fs = std::filesystem;
using files::BecomeLike;
using files::FileDescriptor;
using files::MayBeReplaced;

[[noreturn]] void ThrowFailure(const char* text)
{
    const std::string reason = LastSystemError();
    AuxException::Throw(text + reason, PdfErrors::_ERROR_DUMPDOCUMENT);
}

} // namespace

void PdfOutputToFile::UseNamedDraftsOnly(bool named)
{
    files::Draft::UseNamedOnly(named);
}

PdfOutputToFile::~PdfOutputToFile()
{
    Discard();
}

void PdfOutputToFile::Discard()
{
    {
        // What is left of a pipe's buffer goes as the stream closes.
        const files::NoBrokenPipeSignal reported(m_pipeSignal);
        m_objFileStream.reset();
    }
    m_pipeSignal = false;
    m_draft.reset();
    // An unfinished write in place gives the file back its old length and bytes.
    m_inPlace.reset();
    m_inPlaceFile.Close();
}

bool PdfOutputToFile::StartDraft(const fs::path& target, const struct stat* old, int file)
{
    std::optional<files::Draft> draft = files::Draft::Start(target);
    if (draft)
        m_draft.emplace(std::move(*draft));
    else
    {
        // Where no draft may be made beside an existing file, it is written in place, as it always was.
        if (old && (errno == EACCES || errno == EPERM || errno == ELOOP || errno == ENOLCK))
            return false;
        ThrowFailure("Opening output file failed: ");
    }
    if (old && !BecomeLike(m_draft->Get(), file, *old))
    {
        Discard();
        return false;
    }
    // The draft keeps its own descriptor, and so its lock, until it is in its place.
    m_objFileStream.reset(fdopen(dup(m_draft->Get()), "wb"));
    if (!m_objFileStream)
    {
        Discard();
        ThrowFailure("Opening output file failed: ");
    }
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
    FileDescriptor file = files::OpenToWriteOver(m_bstrPath);
    if (!file || fstat(file.Get(), &old) != 0)
        ThrowFailure("Opening output file failed: ");
    std::error_code unresolved;
    const fs::path target = dangling ? fs::path() : fs::canonical(m_bstrPath, unresolved);
    if (!target.empty() && MayBeReplaced(old, file.Get(), target) && StartDraft(target, &old, file.Get()))
        return;

    if (S_ISREG(old.st_mode))
    {
        m_inPlaceFile = std::move(file);
        m_inPlace.emplace(m_inPlaceFile.Get());
        if (m_inPlace->TurnCame())
            return;
        const std::string refusal = m_inPlace->Refusal().message();
        Discard();
        AuxException::Throw("Opening output file failed: " + refusal, PdfErrors::_ERROR_DUMPDOCUMENT);
    }
    // Devices and pipes.
    m_objFileStream.reset(fdopen(file.Get(), "wb"));
    if (!m_objFileStream)
        ThrowFailure("Opening output file failed: ");
    m_pipeSignal = files::RaisesPipeSignal(file.Release());
}

FILE* PdfOutputToFile::File() const
{
    if (!m_objFileStream)
        throw std::logic_error("The output file has not been opened.");
    return m_objFileStream.get();
}

void PdfOutputToFile::Flush()
{
    const files::NoBrokenPipeSignal reported(m_pipeSignal);
    if (!m_inPlace && fflush(File()) != 0)
        ThrowFailure("Flushing to output file failed: ");
}

void PdfOutputToFile::Write(ByteView bytes)
{
    const files::NoBrokenPipeSignal reported(m_pipeSignal);
    if (m_inPlace ? !m_inPlace->Write(bytes)
                  : !bytes.empty() && fwrite(bytes.data(), 1, bytes.size(), File()) != bytes.size())
        ThrowFailure("Writing to output file failed: ");
    m_nTotalSizeWritten += bytes.size();
}

void PdfOutputToFile::Close()
{
    if (m_inPlace)
    {
        if (!m_inPlace->Finish())
            ThrowFailure("Writing to output file failed: ");
        Discard();
        return;
    }
    if (!m_objFileStream)
        return;
    Flush();
    const files::NoBrokenPipeSignal reported(m_pipeSignal);
    if (fclose(m_objFileStream.release()) != 0)
        ThrowFailure("Flushing to output file failed: ");
    if (m_draft && !m_draft->PutInPlace())
        ThrowFailure("Writing to output file failed: ");
    m_draft.reset();
}

} // namespace pdf
