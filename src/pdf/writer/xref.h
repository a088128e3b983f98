/// The cross-reference table: where in the file each object stands.
#pragma once

#include "pdf/objects/containers.h"
#include "pdf/objects/values.h"

#include <span>
#include <vector>

namespace pdf {

struct PdfXRefEntry
{
    static constexpr char kInUse = 'n';
    static constexpr char kFree = 'f';
    static constexpr int32_t kLastGeneration = 65535;

    /// Writes the entry's line of exactly 20 bytes.
    void WriteOut(PdfOutput& output) const;

    int32_t m_nObjNumber = 0;
    int32_t m_nGenNumber = 0;
    int32_t m_nOffset = 0; ///< For a free entry the number of the next free object; 0 ends the chain.
    char m_cType = kInUse;
};

/// One entry for each object number, in ascending order.
class PdfXRef
{
public:
    using Entries = std::span<const PdfXRefEntry>;

    /// The first entry for a number stays, except that a free one gives way to one in use.
    /// A free entry gets the next generation and joins the chain that starts at object 0.
    void AddEntry(int32_t offset, int32_t objNumber, int32_t genNumber, char type = PdfXRefEntry::kInUse);
    /// Takes the three fields of a row of a cross-reference stream; only free rows are recorded.
    void AddEntryNewStyle(int32_t rowType, int32_t objNumber, int32_t genNumber);
    /// Adds a free entry for each number missing between the entries. Throws std::out_of_range on an empty table.
    void CheckForHoles();

    /// Whether the number has an entry. Either way `index` becomes the position where it belongs.
    bool BinarySearch2(int64_t objNumber, size_t& index) const;
    /// The entry for the number if it has that type, else null.
    PdfXRefEntry* BinarySearch(int32_t objNumber, char type);
    /// 0 if no entry has both numbers.
    int32_t GetOffset(int32_t objNumber, int32_t genNumber) const;
    int32_t GetOffset(const PdfRef* ref) const;
    int32_t NextObjNumber() const;

    Entries GetEntries() const { return m_entries; }
    /// The entries split into runs of consecutive numbers.
    std::vector<Entries> Runs() const;

    /// Writes the classic table, or nothing if there are no entries.
    void WriteOut(PdfOutput& output) const;
    /// Makes the data of a cross-reference stream, and adds the entries that describe it to the stream's dictionary.
    void GenerateCompressedXRef(PdfDict& dict, PdfStream& stream) const;

private:
    void LinkFreeObject(int32_t objNumber);
    void Store(const PdfXRefEntry& entry);

    std::vector<PdfXRefEntry> m_entries;
    int32_t m_nLastDeletedObjNum = 0;
};

} // namespace pdf
