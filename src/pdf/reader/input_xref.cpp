// The chain of cross-reference sections and their trailers, from the newest to the oldest.
#include "pdf/writer/document.h"

#include <algorithm>

namespace pdf {
namespace {

/// The PDF standard allows no more, and the numbers of new objects cannot overflow from here.
constexpr int64_t kLargestObjectNumber = 8'388'607;

/// The memory of an entry in a list that may have twice the room it needs, with the old list while it grows.
constexpr size_t kEntryInList = 3 * sizeof(PdfXRefEntry);
/// The memory of an offset among those visited.
constexpr size_t kPlaceInSet = 64;

bool IsHeadOfFreeList(const PdfXRefEntry& entry)
{
    return entry.m_cType == PdfXRefEntry::kFree && entry.m_nOffset == 0 &&
           entry.m_nGenNumber == PdfXRefEntry::kLastGeneration;
}

std::optional<int32_t> PreviousSection(const PdfDict& trailer)
{
    if (!trailer.GetObjectByName("Prev"))
        return std::nullopt;
    const auto* offset = trailer.Find<PdfNumber>("Prev");
    if (!offset)
        Tokenizer::Throw("The /Prev entry of a trailer dictionary is not a number.");
    return Truncate(offset->m_fValue);
}

const PdfString* FirstIdentifier(const PdfDict& trailer)
{
    const auto* identifiers = trailer.Find<PdfArray>("ID");
    return identifiers ? dynamic_cast<const PdfString*>(identifiers->GetObject(0)) : nullptr;
}

void FillTable(PdfXRef& table, std::vector<PdfXRefEntry> entries)
{
    // In this order the table only grows at its end, and of the entries for one number the newest still comes first.
    std::ranges::stable_sort(entries, {}, &PdfXRefEntry::m_nObjNumber);
    // The newest decides, a free entry too: an object that an update deleted is gone.
    const auto sameNumber = [](const PdfXRefEntry& a, const PdfXRefEntry& b) {
        return a.m_nObjNumber == b.m_nObjNumber;
    };
    entries.erase(std::unique(entries.begin(), entries.end(), sameNumber), entries.end());
    for (const PdfXRefEntry& entry : entries)
        table.AddEntry(entry.m_nOffset, entry.m_nObjNumber, entry.m_nGenNumber, entry.m_cType);
}

} // namespace

void PdfInput::ParseXRef()
{
    const ReadBudget::Operation operation(m_budget);
    const int64_t marker = StrStrLast(m_szBuffer, m_szBuffer.size(), "startxref");
    if (marker == PdfStream::kNotFound)
        Throw("PDF startxref not found.");
    SetPointer(marker);
    ParseNextWord("startxref");
    m_pDoc->m_dwLastXrefPos = ParseNextInt("startxref is not followed by a number.");

    // The first identifier stays new only in a file that has none.
    m_pDoc->m_objID2.SetRandomID();
    m_pDoc->m_objID.Set(m_pDoc->m_objID2);

    std::vector<PdfXRefEntry> entries;
    std::set<int32_t> visited;
    for (std::optional<int32_t> offset = m_pDoc->m_dwLastXrefPos; offset;)
    {
        if (!visited.insert(*offset).second)
            Throw("The /Prev entries of the trailer dictionaries form a loop.");
        m_budget.Hold(kPlaceInSet);
        SetPointer(*offset);
        std::unique_ptr<PdfDict> trailer = ReadXRefSection(entries);
        if (const PdfString* identifier = FirstIdentifier(*trailer))
            m_pDoc->m_objID.Set(*identifier);
        offset = PreviousSection(*trailer);
        if (!m_pDoc->m_pTrailer)
        {
            m_budget.KeepHeld(ReadBudget::Memory(*trailer));
            m_pDoc->m_pTrailer = std::move(trailer);
        }
    }
    const size_t count = entries.size();
    m_budget.Keep(count * kEntryInList);
    FillTable(m_pDoc->m_objExistingXRef, std::move(entries));
    m_budget.Release(count * kEntryInList);
}

/// Gives the section's trailer.
std::unique_ptr<PdfDict> PdfInput::ReadXRefSection(std::vector<PdfXRefEntry>& entries)
{
    if (AtObjectHeader())
        Throw("Number of entries not found after xref. Cross-reference streams are not read.");
    ParseNextWord("xref", false);
    std::unique_ptr<PdfObject> token;
    while (const auto* first = dynamic_cast<const PdfNumber*>((token = ParseNumberEtc(kNoKey, kNoReferences)).get()))
        ReadXRefSubsection(Truncate(first->m_fValue), entries);
    const auto* word = dynamic_cast<const PdfOther*>(token.get());
    if (!word || word->m_bstrValue != "trailer")
        Throw("First object number not found after xref.");

    if (!Accept('<') || !Accept('<'))
        Throw("A trailer dictionary could not be read.");
    return ParseDict(kNoKey);
}

/// Whether an object, such as a cross-reference stream, starts here. Stays where it is.
bool PdfInput::AtObjectHeader()
{
    const size_t start = m_dwPtr;
    std::string word;
    const bool header = ParseNextInt("", &word) != kNoInteger && ParseNextInt("", &word) != kNoInteger &&
                        ParseNextWord(std::nullopt, false) == "obj";
    m_dwPtr = start;
    return header;
}

void PdfInput::ReadXRefSubsection(int32_t firstNumber, std::vector<PdfXRefEntry>& entries)
{
    const int32_t count = ParseNextInt("Number of entries not found after xref.");
    if (firstNumber < 0 || count < 0 || int64_t{firstNumber} + count - 1 > kLargestObjectNumber)
        Throw("The object numbers of an xref subsection are out of range.");

    for (int32_t i = 0; i < count; ++i)
    {
        m_budget.Hold(kEntryInList);
        PdfXRefEntry entry = ReadXRefEntry();
        // Some programs head the table with 1 although it begins with the entry of object 0.
        if (i == 0 && firstNumber == 1 && IsHeadOfFreeList(entry))
            firstNumber = 0;
        entry.m_nObjNumber = firstNumber + i;
        entries.push_back(entry);
    }
}

PdfXRefEntry PdfInput::ReadXRefEntry()
{
    PdfXRefEntry entry;
    entry.m_nOffset = ParseNextInt("Offset value in an xref entry not found. ");
    entry.m_nGenNumber = ParseNextInt("Generation value in an xref entry not found. ");
    const std::string type = ParseNextWord(std::nullopt, false);
    if (type != "n" && type != "f")
        Throw("n or f value expected in an xref entry. ");
    entry.m_cType = type.front();
    return entry;
}

} // namespace pdf
