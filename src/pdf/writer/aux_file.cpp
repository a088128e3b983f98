/*
 * Works on one open file through its descriptor with plain system calls, so the kernel alone keeps
 * the position and no stream buffer gets in between. Reading, writing and positioning fetch the
 * descriptor from one method, which throws if nothing is open. The dates and the search for a free
 * name go by path instead and need no open file. Failed calls become exceptions at once, while
 * errno still holds the reason.
 */
#include "pdf/writer/aux_file.h"

#include "pdf/objects/errors.h"
#include "pdf/objects/numbers.h"
#include "pdf/objects/stream.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace pdf {
namespace {

namespace fs = std::filesystem;

[[noreturn]] void ThrowFileError(const char* action, const fs::path& path)
{
    // Taken before anything else, since a later library call may overwrite errno.
    const std::error_code error(errno, std::generic_category());
    throw fs::filesystem_error(action, path, error);
}

DateTime LocalTimeOf(const statx_timestamp& stamp)
{
    // Only whole seconds count; the nanoseconds of the stamp are dropped.
    return ToLocalTime(std::chrono::sys_seconds(std::chrono::seconds(stamp.tv_sec)));
}

/// False if the name is taken. Testing and creating are one step, so two programs cannot get the same name.
bool CreateNewFile(const fs::path& path)
{
    // The x in the mode makes fopen fail with EEXIST if the name exists, even as a link that leads
    // nowhere.
    if (const OpenFile created{fopen(path.c_str(), "wbxe")})
        return true;
    if (errno != EEXIST)
        ThrowFileError("cannot create file", path);
    return false;
}

std::string Escaped(uint8_t byte)
{
    return "%" + FormatHex(byte, 2);
}

} // namespace

AuxFile::AuxFile(const fs::path& path) : m_bstrOriginalPath(path), m_bstrFileName(path.filename()), m_bstrPath(path) {}

void AuxFile::OpenExisting(const fs::path& path, const char* mode)
{
    OpenFile file(fopen(path.c_str(), mode));
    if (!file)
        AuxException::Throw(LastSystemError(), PdfErrors::_ERROR_OPEN_EXISTING);
    // Replaced only after success, so a failed open leaves the earlier file and path as they were.
    m_objFileStm = std::move(file);
    m_bstrOriginalPath = path;
}

int AuxFile::Descriptor() const
{
    if (!m_objFileStm)
        throw std::logic_error("The file has not been opened.");
    return fileno(m_objFileStm.get());
}

size_t AuxFile::Read(std::span<uint8_t> buffer)
{
    // A single call, which may give fewer bytes than the buffer holds even before the end of the
    // file.
    const ssize_t count = read(Descriptor(), buffer.data(), buffer.size());
    if (count < 0)
        AuxException::Throw(LastSystemError(), PdfErrors::_ERROR_READFILE);
    return static_cast<size_t>(count);
}

size_t AuxFile::Read(std::span<uint8_t> buffer, size_t offset, size_t length)
{
    const size_t checkedLength = Slice(buffer, offset, length).size();
    return Read(buffer.subspan(offset, checkedLength));
}

void AuxFile::Write(ByteView data)
{
    while (!data.empty())
    {
        const ssize_t count = write(Descriptor(), data.data(), data.size());
        if (count < 0)
            ThrowFileError("cannot write", m_bstrOriginalPath);
        // The system may take only part of the data: if it takes 4 bytes of 10, the next round
        // starts at the fifth with 6 left.
        data = data.subspan(static_cast<size_t>(count));
    }
}

int64_t AuxFile::SetPointer(int64_t distance)
{
    if (lseek(Descriptor(), distance, SEEK_SET) < 0)
        ThrowFileError("cannot set the position", m_bstrOriginalPath);
    return distance;
}

int64_t AuxFile::get_Size() const
{
    if (!m_objFileStm)
        AuxException::Throw("File not opened.", PdfErrors::_ERROR_READFILE);
    struct stat status
    {};
    if (fstat(Descriptor(), &status) != 0)
        ThrowFileError("cannot get the size", m_bstrOriginalPath);
    return status.st_size;
}

AuxFile::Dates AuxFile::GetFileDates() const
{
    struct statx status
    {};
    if (statx(AT_FDCWD, m_bstrOriginalPath.c_str(), 0, STATX_BTIME | STATX_MTIME, &status) != 0)
        ThrowFileError("cannot get the dates", m_bstrOriginalPath);
    // The mask tells which times the file system really supplied.
    return {LocalTimeOf(status.stx_mask & STATX_BTIME ? status.stx_btime : status.stx_mtime),
            LocalTimeOf(status.stx_mtime)};
}

void AuxFile::CreateUniqueFileName()
{
    const fs::path& original = m_bstrOriginalPath;
    fs::path candidate = original;
    // Each name is built from the original, so "report(1).pdf" is followed by "report(2).pdf" and
    // not by "report(1)(2).pdf".
    for (int64_t n = 1; !CreateNewFile(candidate); ++n)
        candidate.replace_filename(original.stem().string() + "(" + std::to_string(n) + ")" +
                                   original.extension().string());
    m_bstrFileName = candidate.filename();
    m_bstrPath = candidate;
}

std::string AuxFile::ConvertToAnsi(std::string_view fileName)
{
    constexpr uint8_t kLastAscii = 0x7F;
    const Bytes units = EncodeUtf16LittleEndian(DecodeUtf8(fileName));
    std::string text;
    for (size_t i = 0; i < units.size(); i += 2)
    {
        // The low byte of a unit comes first in memory but second in the text: U+0416 is stored as
        // 16 04 and becomes "%04%16". A character above U+FFFF has two units and so gives four
        // escapes.
        const uint8_t low = units[i];
        const uint8_t high = units[i + 1];
        if (high != 0)
            text += Escaped(high) + Escaped(low);
        else if (low < ' ' || low > kLastAscii)
            text += Escaped(low);
        else
            text += static_cast<char>(low);
    }
    return text;
}

} // namespace pdf
