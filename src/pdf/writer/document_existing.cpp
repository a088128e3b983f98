// What PdfDocument does with a file that it has opened. The reading itself is PdfInput's.
#include "pdf/writer/aux_file.h"
#include "pdf/writer/document.h"

namespace pdf {
namespace {

// In "%PDF-1.3".
constexpr size_t kMajorVersionIndex = 5;
constexpr size_t kMinorVersionIndex = 7;

// The first piece must also hold the MacBinary header, if there is one, and the eight bytes up to
// the minor version.
constexpr size_t kCopyPieceSize = 10000;

constexpr int32_t kReportPages = 7;
constexpr size_t kReportPhotos = 12;

/// Writes the first bytes of the opened file, with the version in its header raised to the document's.
void WriteFileStart(const PdfDocument& document, ByteView bytes, PdfOutput& output)
{
    // Skipping these bytes makes the output start at "%PDF-".
    const size_t prefix = document.m_bIsMac ? document.m_nMacBinarySize : 0;
    std::string header(AsChars(Slice(bytes, prefix, kMinorVersionIndex + 1)));
    const std::string version = document.VersionToWrite();
    const char minor = version.at(kMinorVersionIndex - kMajorVersionIndex);
    // Only the minor digit is raised, and only under the same major one: a file of 1.3 saved as
    // 1.5 gets a 5, while one of 1.6 keeps its 6. The length stays the same, so the offsets stored
    // in the old file still hold.
    if (header[kMajorVersionIndex] == version.front())
        header[kMinorVersionIndex] = std::max(header[kMinorVersionIndex], minor);

    output.Write(header);
    output.Write(bytes.subspan(prefix + header.size()));
}

} // namespace

void PdfDocument::Open(Bytes file)
{
    if (!m_pBinaryDoc.empty() || !m_ptrIndirectObjects.empty())
        throw std::logic_error("Only a fresh document can be opened.");
    // Moved into the member first, because the reader is built on the member's bytes and outlives
    // this call.
    m_pBinaryDoc = std::move(file);

    auto input = std::make_unique<PdfInput>(m_pBinaryDoc, *this);
    input->Parse();
    // Kept only once parsing has succeeded; if it throws, the document has no reader and does not
    // count as an opened one.
    m_pInput = std::move(input);
    m_bExisting = true;
}

void PdfDocument::Close()
{
    if (m_pInput)
        m_pInput->Close();
}

void PdfDocument::ReadPages()
{
    if (m_pInput)
        m_pInput->ParseAllPages();
}

PdfIndirectObj& PdfDocument::AddExistingIndirectObject(enumIndirectType type, ObjectId id, const PdfObject& value)
{
    if (const auto found = m_ptrIndirectObjectLocations.find(id); found != m_ptrIndirectObjectLocations.end())
        return *found->second;

    PdfIndirectObj& object = AddNewIndirectObject(type);
    object.m_bExisting = true;
    // While this is false, Dump leaves the object to the copied bytes of the old file and writes
    // no new version.
    object.m_bModified = false;
    object.m_nObjNumber = id.number;
    object.m_nGenNumber = id.generation;

    // The value may carry the key of the reference that led to it, which must not be written with it.
    if (const auto* dict = dynamic_cast<const PdfDict*>(&value))
    {
        // A dictionary becomes the object's own attributes; a value of another kind is kept as a
        // separate copy.
        object.m_objAttributes.CopyItems(*dict);
        object.m_objAttributes.m_bstrType = kNoKey;
    }
    else if ((object.m_pSimpleValue = value.Copy()))
        object.m_pSimpleValue->m_bstrType = kNoKey;

    // Registered so that the next request for these numbers gets this same object, with any
    // changes made to it.
    m_ptrIndirectObjectLocations[id] = &object;
    return object;
}

void PdfDocument::DumpExistingFile(PdfOutput& output) const
{
    if (!m_pBinaryDoc.empty())
    {
        WriteFileStart(*this, m_pBinaryDoc, output);
        return;
    }

    AuxFile file;
    file.Open(m_bstrPath);
    Bytes piece(kCopyPieceSize);
    // Only the bytes really read are passed on, since a short file does not fill the piece.
    WriteFileStart(*this, ByteView(piece).first(file.Read(piece)), output);
    while (const size_t count = file.Read(piece))
        output.Write(piece, 0, count);
}

std::optional<std::vector<Bytes>> PdfDocument::ExtractImages()
{
    // Reads the page tree first, so that the count below covers the opened file's pages.
    const PdfPages pages = get_Pages();
    if (!m_pInput || pages.get_Count() != kReportPages)
        return std::nullopt;
    std::vector<Bytes> images = m_pInput->ReadXObjects(pages, kReportPhotos);
    // Pads a shorter result with empty entries, so the caller can always index twelve.
    images.resize(kReportPhotos);
    return images;
}

} // namespace pdf
