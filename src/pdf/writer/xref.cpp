#include "pdf/writer/xref.h"

#include "pdf/objects/output.h"
#include "pdf/objects/predictor.h"

#include <algorithm>
#include <stdexcept>

namespace pdf {
namespace {

// A row of a cross-reference stream: the type, the offset and the generation, most significant byte first.
constexpr std::array<int32_t, 3> kFieldWidths{1, 4, 4};
using Row = std::array<uint8_t, kFieldWidths[0] + kFieldWidths[1] + kFieldWidths[2]>;

constexpr int32_t kFreeRow = 0;
constexpr int32_t kInUseRow = 1;
constexpr auto kRowFilter = static_cast<uint8_t>(PdfStreamPredictor::PngFilter::Up);

Row RowOf(const PdfXRefEntry& entry)
{
    const std::array fields{entry.m_cType == PdfXRefEntry::kFree ? kFreeRow : kInUseRow, entry.m_nOffset,
                            entry.m_nGenNumber};
    Row row;
    auto next = row.begin();
    for (size_t field = 0; field < fields.size(); ++field)
        for (int32_t byte = kFieldWidths[field] - 1; byte >= 0; --byte)
            *next++ = static_cast<uint8_t>(fields[field] >> 8 * byte);
    return row;
}

} // namespace

void PdfXRefEntry::WriteOut(PdfOutput& output) const
{
    output.Write(FormatPadded(m_nOffset, 10) + " " + FormatPadded(m_nGenNumber, 5) + " " + m_cType + " \n");
}

void PdfXRef::AddEntry(int32_t offset, int32_t objNumber, int32_t genNumber, char type)
{
    if (type != PdfXRefEntry::kFree)
    {
        Store({objNumber, genNumber, offset, type});
        return;
    }
    LinkFreeObject(objNumber);
    Store({objNumber, std::min(genNumber, PdfXRefEntry::kLastGeneration - 1) + 1, 0, type});
}

void PdfXRef::AddEntryNewStyle(int32_t rowType, int32_t objNumber, int32_t genNumber)
{
    if (rowType == kFreeRow)
        AddEntry(0, objNumber, genNumber, PdfXRefEntry::kFree);
}

void PdfXRef::LinkFreeObject(int32_t objNumber)
{
    if (PdfXRefEntry* last = BinarySearch(m_nLastDeletedObjNum, PdfXRefEntry::kFree))
        last->m_nOffset = objNumber;
    else if (m_nLastDeletedObjNum == 0)
        Store({0, PdfXRefEntry::kLastGeneration, objNumber, PdfXRefEntry::kFree});
    m_nLastDeletedObjNum = objNumber;
}

void PdfXRef::Store(const PdfXRefEntry& entry)
{
    size_t index = 0;
    if (!BinarySearch2(entry.m_nObjNumber, index))
        m_entries.insert(m_entries.begin() + static_cast<ptrdiff_t>(index), entry);
    else if (m_entries[index].m_cType == PdfXRefEntry::kFree && entry.m_cType == PdfXRefEntry::kInUse)
        m_entries[index] = entry;
}

void PdfXRef::CheckForHoles()
{
    if (m_entries.empty())
        throw std::out_of_range("The cross-reference table is empty.");

    // A hole that is filled becomes the entry that the next round compares with.
    for (size_t i = 1; i < m_entries.size(); ++i)
    {
        const int32_t expected = m_entries[i - 1].m_nObjNumber + 1;
        if (m_entries[i].m_nObjNumber != expected)
            AddEntry(0, expected, 0, PdfXRefEntry::kFree);
    }
}

bool PdfXRef::BinarySearch2(int64_t objNumber, size_t& index) const
{
    index = std::ranges::lower_bound(m_entries, objNumber, {}, &PdfXRefEntry::m_nObjNumber) - m_entries.begin();
    return index < m_entries.size() && m_entries[index].m_nObjNumber == objNumber;
}

PdfXRefEntry* PdfXRef::BinarySearch(int32_t objNumber, char type)
{
    size_t index = 0;
    return BinarySearch2(objNumber, index) && m_entries[index].m_cType == type ? &m_entries[index] : nullptr;
}

int32_t PdfXRef::GetOffset(int32_t objNumber, int32_t genNumber) const
{
    size_t index = 0;
    const bool found = BinarySearch2(objNumber, index) && m_entries[index].m_nGenNumber == genNumber;
    return found ? m_entries[index].m_nOffset : 0;
}

int32_t PdfXRef::GetOffset(const PdfRef* ref) const
{
    return ref ? GetOffset(ref->m_nObjNum, ref->m_nGenNum) : 0;
}

int32_t PdfXRef::NextObjNumber() const
{
    return m_entries.empty() ? 1 : m_entries.back().m_nObjNumber + 1;
}

std::vector<PdfXRef::Entries> PdfXRef::Runs() const
{
    std::vector<Entries> runs;
    size_t start = 0;
    for (size_t end = 1; end <= m_entries.size(); ++end)
    {
        if (end < m_entries.size() && m_entries[end].m_nObjNumber == m_entries[end - 1].m_nObjNumber + 1)
            continue;
        runs.push_back(GetEntries().subspan(start, end - start));
        start = end;
    }
    return runs;
}

void PdfXRef::WriteOut(PdfOutput& output) const
{
    if (m_entries.empty())
        return;
    output.Write("xref\n");
    for (const Entries run : Runs())
    {
        output.Write(std::to_string(run.front().m_nObjNumber) + " " + std::to_string(run.size()) + "\n");
        for (const PdfXRefEntry& entry : run)
            entry.WriteOut(output);
    }
}

void PdfXRef::GenerateCompressedXRef(PdfDict& dict, PdfStream& stream) const
{
    stream.Alloc(0);
    Row above{};
    for (const PdfXRefEntry& entry : m_entries)
    {
        const Row row = RowOf(entry);
        stream.AppendChar(kRowFilter);
        for (size_t i = 0; i < row.size(); ++i)
            stream.AppendChar(static_cast<uint8_t>(row[i] - above[i]));
        above = row;
    }
    stream.EncodeFlate();

    dict.Emplace<PdfName>("Filter", "FlateDecode");
    dict.Emplace<PdfArray>("W", kFieldWidths);
    PdfDict& parameters = dict.Emplace<PdfDict>("DecodeParms");
    parameters.Emplace<PdfNumber>("Columns", static_cast<double>(above.size()));
    parameters.Emplace<PdfNumber>("Predictor", PdfStreamPredictor::kFirstPng + kRowFilter);
    PdfArray& index = dict.Emplace<PdfArray>("Index");
    for (const Entries run : Runs())
        index.AddNumbers({static_cast<double>(run.front().m_nObjNumber), static_cast<double>(run.size())});
}

} // namespace pdf
