/// One file of the local file system.
#pragma once

#include "pdf/objects/date_time.h"
#include "pdf/objects/open_file.h"
#include "pdf/objects/text.h"

#include <filesystem>

namespace pdf {

/// Opening and reading raise a PdfException when they fail, the other operations std::filesystem::filesystem_error.
/// Reading, writing or positioning before a file is open throws std::logic_error.
class AuxFile
{
public:
    struct Dates
    {
        DateTime creation; ///< The time of the last write where the file system does not record this.
        DateTime modified;
    };

    AuxFile() = default;
    explicit AuxFile(const std::filesystem::path& path);

    // Both need a file that exists.
    void Open(const std::filesystem::path& path) { OpenExisting(path, "rbe"); }
    void OpenForWriting(const std::filesystem::path& path) { OpenExisting(path, "r+be"); }
    void Close() { m_objFileStm.reset(); }

    // These give the number of bytes read, which is 0 at the end of the file.
    size_t Read(std::span<uint8_t> buffer);
    size_t Read(std::span<uint8_t> buffer, size_t length) { return Read(buffer, 0, length); }
    size_t Read(std::span<uint8_t> buffer, size_t offset, size_t length);
    void Write(ByteView data);
    int64_t SetPointer(int64_t distance);
    int64_t get_Size() const;

    Dates GetFileDates() const;
    std::string ExtractFileName() const { return m_bstrOriginalPath.filename(); }
    /// Creates the first of "report.pdf", "report(1).pdf", ... that does not exist, empty, and makes it m_bstrPath.
    void CreateUniqueFileName();

    /// Writes each character outside U+0020 to U+007F as "%xx", or from U+0100 on as "%xx%xx" for each UTF-16 unit.
    static std::string ConvertToAnsi(std::string_view fileName);

    std::filesystem::path m_bstrOriginalPath; ///< The path given or opened last.
    std::string m_bstrFileName;               ///< The last part of m_bstrPath.
    std::filesystem::path m_bstrPath;

private:
    void OpenExisting(const std::filesystem::path& path, const char* mode);
    int Descriptor() const;

    OpenFile m_objFileStm; ///< Used through its descriptor only, so reads and writes may alternate.
};

} // namespace pdf
