/// The output that sends a document straight to a file.
#pragma once

#include "pdf/objects/open_file.h"
#include "pdf/objects/output.h"

#include <filesystem>

namespace pdf {

/// Writes a draft beside the file and puts it in the file's place only when the whole of it is written and synced, so
/// that a save that fails, by a full disk or a process stopped midway, leaves the file as it was and no draft behind.
class PdfOutputToFile : public PdfOutput
{
public:
    explicit PdfOutputToFile(std::filesystem::path path) : m_bstrPath(std::move(path)) {}
    ~PdfOutputToFile() override;
    PdfOutputToFile(const PdfOutputToFile&) = delete;
    PdfOutputToFile& operator=(const PdfOutputToFile&) = delete;

    /// Starts the draft.
    void Open() override;
    void Flush() override;
    /// Replaces the file, or creates it, with the draft.
    void Close() override;
    size_t CurrentLocation() const override { return m_nTotalSizeWritten; }

    using PdfOutput::Write;
    void Write(ByteView bytes) override;

private:
    FILE* File() const;
    void Discard();

    OpenFile m_objFileStream;
    std::filesystem::path m_bstrPath;
    std::filesystem::path m_targetPath; ///< The file that the draft replaces, links followed; empty for a device.
    std::filesystem::path m_draftPath;  ///< Empty while the draft has no name.
    size_t m_nTotalSizeWritten = 0;
};

} // namespace pdf
