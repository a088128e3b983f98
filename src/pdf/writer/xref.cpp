#include "pdf/writer/xref.h"

#include "pdf/objects/output.h"

#include <algorithm>
#include <stdexcept>

namespace pdf {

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
    constexpr int32_t kFreeRow = 0;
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

} // namespace pdf
