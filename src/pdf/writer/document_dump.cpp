// The layout of the file that PdfDocument writes: header, objects, cross-reference table, trailer.
#include "pdf/writer/document.h"

namespace pdf {
namespace {

int32_t Location(const PdfOutput& output)
{
    return static_cast<int32_t>(output.CurrentLocation());
}

void WriteHeader(const PdfDocument& document, PdfOutput& output)
{
    if (document.m_bExisting)
    {
        document.DumpExistingFile(output);
        output.Write("\n");
        return;
    }
    // The comment of bytes above 127 tells programs that copy the file that it is binary.
    output.Write("%PDF-" + document.VersionToWrite() + "\n%" + EncodeUtf8(U"\u00C7\u00EC\u008F\u00A2") + "\n");
}

/// Returns the first number that stays unused.
int32_t NumberNewObjects(PdfDocument& document)
{
    int32_t next = document.m_objExistingXRef.NextObjNumber();
    for (const auto& object : document.m_ptrIndirectObjects)
    {
        // An update lists only what it writes, so a number for anything else would make /Size too large.
        const bool listed = object->m_bModified || !document.m_bExisting;
        if (!object->m_bExisting && listed)
            object->m_nObjNumber = next++;
    }
    return next;
}

/// Returns the table of what was written. It starts afresh, so a save that failed halfway leaves no stale offsets.
PdfXRef WriteBody(PdfDocument& document, PdfOutput& output)
{
    PdfXRef table;
    if (!document.m_bExisting && document.m_pCatalogObj)
        table.AddEntry(0, 0, PdfXRefEntry::kLastGeneration, PdfXRefEntry::kFree);

    for (const auto& object : document.m_ptrIndirectObjects)
    {
        if (!object->m_bModified)
            continue;
        const char type = object->m_bDeleted ? PdfXRefEntry::kFree : PdfXRefEntry::kInUse;
        table.AddEntry(Location(output), object->m_nObjNumber, object->m_nGenNumber, type);
        output.m_bEncrypt = document.m_bEncrypted && object->m_bEncryptable;
        if (!object->m_bDeleted)
            object->WriteOut(output);
    }
    output.m_bEncrypt = false;
    return table;
}

/// Adds the reference that the opened file's trailer has under that key, or else one to `object` if there is one.
void AddTrailerReference(const PdfDocument& document, const char* key, const PdfIndirectObj* object, PdfDict& trailer)
{
    if (const PdfRef* existing = document.m_pTrailer ? document.m_pTrailer->Find<PdfRef>(key) : nullptr)
        trailer.Add(existing->Copy());
    else if (object)
        trailer.Emplace<PdfReference>(key, object);
}

void AddIdentifiers(const PdfDocument& document, PdfDict& trailer)
{
    PdfArray& ids = trailer.Emplace<PdfArray>("ID");
    ids.Emplace<PdfString>(kNoKey, document.m_objID);
    ids.Emplace<PdfString>(kNoKey, document.m_objID2);
}

/// The entries from which a reader finds its way into the file.
void AddEntryPoints(const PdfDocument& document, int32_t size, PdfDict& trailer)
{
    trailer.Emplace<PdfNumber>("Size", size);
    AddTrailerReference(document, "Root", document.m_ptrIndirectObjects.front().get(), trailer);
    AddTrailerReference(document, "Info", document.m_bInfoSet ? document.m_pInfoObj : nullptr, trailer);
    if (document.m_dwLastXrefPos > 0)
        trailer.Emplace<PdfNumber>("Prev", document.m_dwLastXrefPos);
}

void AddEncryption(const PdfDocument& document, PdfDict& trailer)
{
    if (document.m_pEncDict)
        trailer.Emplace<PdfReference>("Encrypt", document.m_pEncDict);
}

void WriteTableAndTrailer(const PdfDocument& document, int32_t size, PdfOutput& output)
{
    PdfDict trailer(true);
    AddEntryPoints(document, size, trailer);
    AddIdentifiers(document, trailer);
    AddEncryption(document, trailer);

    document.m_objXRef.WriteOut(output);
    output.Write("trailer\n");
    trailer.WriteOut(output);
}

void WriteCrossReferences(PdfDocument& document, int32_t nextNumber, PdfOutput& output)
{
    if (!document.m_bExisting)
        document.m_objXRef.CheckForHoles();

    const int32_t start = Location(output);
    if (document.m_bCompressedXRef)
        document.DumpCompressedXRef(output, nextNumber);
    else
        WriteTableAndTrailer(document, nextNumber, output);
    output.Write("startxref\n" + std::to_string(start) + "\n%%EOF\n");
}

} // namespace

std::string PdfDocument::VersionToWrite() const
{
    constexpr const char* kFirstWithXRefStreams = "1.5";
    return m_bCompressedXRef && m_bstrVersion < kFirstWithXRefStreams ? kFirstWithXRefStreams : m_bstrVersion;
}

void PdfDocument::DumpCompressedXRef(PdfOutput& output, int32_t objNumber)
{
    // The stream is an object like any other: it has a row in its own data and counts towards /Size.
    PdfIndirectObj stream(pdfIndirectStream);
    stream.m_nObjNumber = objNumber;
    m_objXRef.AddEntry(Location(output), objNumber, 0);

    stream.AddName("Type", "XRef");
    AddIdentifiers(*this, stream.m_objAttributes);
    AddEntryPoints(*this, objNumber + 1, stream.m_objAttributes);
    AddEncryption(*this, stream.m_objAttributes);
    m_objXRef.GenerateCompressedXRef(stream.m_objAttributes, stream.m_objStream);
    stream.WriteOut(output);
}

void PdfDocument::Dump(PdfOutput& output)
{
    output.Open();
    if (m_bEncrypted)
        output.m_pMasterKey = output.m_pEncKey = m_pKey;

    WriteHeader(*this, output);
    const int32_t nextNumber = NumberNewObjects(*this);
    m_objXRef = WriteBody(*this, output);
    if (!m_objXRef.GetEntries().empty())
        WriteCrossReferences(*this, nextNumber, output);

    output.Flush();
    output.Close();
}

} // namespace pdf
