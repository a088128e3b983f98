/// The output that sends a document straight to a file.
#pragma once

#include "files/draft.h"
#include "files/in_place.h"
#include "pdf/objects/open_file.h"
#include "pdf/objects/output.h"

#include <sys/stat.h>

#include <filesystem>
#include <optional>

namespace pdf {

/// Writes a draft beside the file and puts it in the file's place only when the whole of it is written and synced, so
/// that a save that fails, by a full disk or a process stopped midway, leaves the file as it was and no draft behind.
/// Where the draft could not be the old file in all that its users see of it (its owner, group, mode, attributes and
/// other names, and the refusal of a file that may not be written), the file is written in place, as editors do: only
/// the bytes that change are written, so that an update cut short leaves the old document. Saves in place of one file
/// take turns, and one whose turn does not come within its bound is refused at Open, leaving the file as it is. A pipe
/// or a device is opened for writing alone and written as it comes.
class PdfOutputToFile : public PdfOutput
{
public:
    explicit PdfOutputToFile(std::filesystem::path path) : m_bstrPath(std::move(path)) {}
    ~PdfOutputToFile() override;
    PdfOutputToFile(const PdfOutputToFile&) = delete;
    PdfOutputToFile& operator=(const PdfOutputToFile&) = delete;

    /// Starts the draft, or the write in place.
    void Open() override;
    void Flush() override;
    /// Replaces the file, or creates it, with the draft, or ends the write in place; syncs either.
    void Close() override;
    size_t CurrentLocation() const override { return m_nTotalSizeWritten; }

    using PdfOutput::Write;
    void Write(ByteView bytes) override;

    /// Makes every draft one with a name, as on a file system without unnamed files, so that tests can take that road.
    static void UseNamedDraftsOnly(bool named);

private:
    FILE* File() const;
    void Discard();
    /// Without `old`, for a new file. With it, for the existing file that `file` holds open, false where the draft
    /// cannot stand for it.
    bool StartDraft(const std::filesystem::path& target, const struct stat* old, int file);

    OpenFile m_objFileStream; ///< The draft, or a device or pipe.
    std::filesystem::path m_bstrPath;
    std::optional<files::Draft> m_draft;
    files::FileDescriptor m_inPlaceFile;
    std::optional<files::InPlace> m_inPlace; ///< Where the file is written in place.
    size_t m_nTotalSizeWritten = 0;
    /// Whether the stream is a pipe or socket whose reader may go, where the program would be ended by the signal.
    bool m_pipeSignal = false;
};

} // namespace pdf
