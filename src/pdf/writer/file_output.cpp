#include "pdf/writer/file_output.h"

#include "pdf/objects/errors.h"

namespace pdf {
namespace {

[[noreturn]] void ThrowFailure(const char* text)
{
    const std::string reason = LastSystemError();
    AuxException::Throw(text + reason, PdfErrors::_ERROR_DUMPDOCUMENT);
}

} // namespace

void PdfOutputToFile::Open()
{
    m_objFileStream.reset(fopen(m_bstrPath.c_str(), "wbe"));
    if (!m_objFileStream)
        ThrowFailure("Opening output file failed: ");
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

} // namespace pdf
