/// The output that sends a document straight to a file.
#pragma once

#include "pdf/objects/open_file.h"
#include "pdf/objects/output.h"

namespace pdf {

class PdfOutputToFile : public PdfOutput
{
public:
    explicit PdfOutputToFile(std::filesystem::path path) : m_bstrPath(std::move(path)) {}

    /// Creates the file, replacing one that exists.
    void Open() override;
    void Flush() override;
    void Close() override { m_objFileStream.reset(); }
    size_t CurrentLocation() const override { return m_nTotalSizeWritten; }

    using PdfOutput::Write;
    void Write(ByteView bytes) override;

private:
    FILE* File() const;

    OpenFile m_objFileStream;
    std::filesystem::path m_bstrPath;
    size_t m_nTotalSizeWritten = 0;
};

} // namespace pdf
