#include "pdf/reader/read_budget.h"

#include "pdf/objects/containers.h"
#include "pdf/objects/errors.h"
#include "pdf/objects/string_value.h"
#include "pdf/objects/values.h"

#include <algorithm>
#include <typeinfo>

namespace pdf {
namespace {

constexpr size_t kMaxDepth = 256;

constexpr uint64_t kBasicWork = 2 << 20;
constexpr uint64_t kWorkPerFileByte = 32;

// Everything that reading holds counts against one amount: values, the texts of keys, decoded data and what a
// predictor needs. All but decoded data may take a few times the file's size; the caller holds the file as well,
// perhaps twice, so for a file of more than 32 MB this keeps that below 8 times the file's size.
constexpr uint64_t kBasicMemory = 32 << 20;
constexpr uint64_t kMemoryPerFileByte = 5;
// But any file may hold this much, whatever its size: copies of one page that share its contents hold 2 to 3 KB for
// each page of 150 to 500 bytes, 125 MB for 40,000 pages.
constexpr uint64_t kMemoryForAnyFile = 192 << 20;
// Decoded data has room besides, and may take that of the file's size too, as a scan compresses well, a page at 300
// dpi in colour of about 26 MB to a tenth or less, and one at 600 dpi of 200 MB to 11 MB, but far less well than the
// zeros of a file that is made to fill the memory. It may not take the fixed amount: a few bytes can decode to any
// size, while values take bytes of the file to write. What the pages of a document keep does not take the room, so
// that a stream that an update adds decodes after them.
constexpr uint64_t kDecodingRoomPerFileByte = 64;
constexpr uint64_t kMostDecodingRoom = uint64_t{128} << 20;

/// What the allocator adds to the block of a value, or up to 8 bytes more. The limits were set with this charge, and
/// charged exactly, a file of many values would hold 7 % more before it is refused.
constexpr size_t kObjectOverhead = 16;

/// A list's pointer to a value, with the room that the list keeps for growing, and the old pointers while it grows.
constexpr size_t kPlaceInList = 3 * sizeof(std::unique_ptr<PdfObject>);
/// But a list of one value takes the smallest block that the allocator gives, which is more; from two values on the
/// places take less than they are counted, the block and its word included.
constexpr size_t kFirstPlaceInList = AllocatedMemory(sizeof(std::unique_ptr<PdfObject>));
static_assert(kFirstPlaceInList > kPlaceInList);

size_t AtMost(uint64_t value, size_t limit)
{
    return static_cast<size_t>(std::min<uint64_t>(value, limit));
}

size_t HeapMemory(const std::string& text)
{
    return text.capacity() > std::string().capacity() ? AllocatedMemory(text.capacity() + 1) : 0;
}

/// The data of a stream is counted when it is decoded.
size_t HeapMemory(const PdfStream& bytes)
{
    return bytes.Capacity() > 0 ? AllocatedMemory(bytes.Capacity()) : 0;
}

template <class Kind>
bool Measure(const PdfObject& object, size_t& memory)
{
    if (typeid(object) != typeid(Kind))
        return false;
    memory = sizeof(Kind);
    const auto& value = static_cast<const Kind&>(object);
    if constexpr (std::is_same_v<Kind, PdfName>)
        memory += HeapMemory(value.m_bstrName);
    if constexpr (requires { value.m_fileText; })
        memory += value.m_fileText.Memory();
    if constexpr (std::is_same_v<Kind, PdfOther>)
        memory += HeapMemory(value.m_bstrValue) + HeapMemory(value.m_bstrOriginalValue);
    if constexpr (std::is_base_of_v<PdfStream, Kind>)
        memory += HeapMemory(value);
    return true;
}

} // namespace

ReadBudget::Operation::Operation(ReadBudget& budget) : m_budget(budget)
{
    if (budget.m_openOperations++ > 0)
        return;
    budget.m_work = AtMost(kBasicWork + kWorkPerFileByte * budget.m_fileSize, SIZE_MAX);
    const size_t byFileSize = AtMost(kBasicMemory + kMemoryPerFileByte * budget.m_fileSize, SIZE_MAX);
    const size_t forValues = std::max<size_t>(byFileSize, kMemoryForAnyFile);
    budget.m_forValues = forValues - std::min(forValues, budget.m_kept);
    budget.m_forValuesAtStart = budget.m_forValues;
    const size_t room = AtMost(std::min(kDecodingRoomPerFileByte * budget.m_fileSize, kMostDecodingRoom), SIZE_MAX);
    budget.m_memory = AtMost(uint64_t{budget.m_forValues} + room, SIZE_MAX);
    budget.m_memoryAtStart = budget.m_memory;
    budget.m_decodable = AtMost(uint64_t{byFileSize} + room, SIZE_MAX);
}

void ReadBudget::WhileMaking::HoldGrowth(const PdfStream& bytes)
{
    // A vector doubles its room; what was held for the old room covers that while the bytes move.
    if (bytes.get_Length() == bytes.Capacity())
        Hold(AllocatedMemory(std::max<size_t>(2 * bytes.Capacity(), 1)));
}

void ReadBudget::ThrowUsedUp()
{
    AuxException::Throw("The file is too complex to be read.", PdfErrors::_ERROR_INPUT);
}

void ReadBudget::Spend(size_t work)
{
    if (m_openOperations == 0)
        return;
    if (work > m_work)
        ThrowUsedUp();
    m_work -= work;
}

void ReadBudget::Hold(size_t bytes)
{
    if (m_openOperations == 0)
        return;
    if (bytes > m_memory || bytes > m_forValues)
        ThrowUsedUp();
    m_memory -= bytes;
    m_forValues -= bytes;
}

void ReadBudget::Keep(size_t bytes)
{
    Hold(bytes);
    KeepHeld(bytes);
}

void ReadBudget::KeepHeld(size_t bytes)
{
    if (m_openOperations > 0)
        m_kept += bytes;
}

void ReadBudget::Release(size_t bytes)
{
    if (m_openOperations == 0)
        return;
    m_memory = std::min(m_memory + std::min(bytes, m_memoryAtStart), m_memoryAtStart);
    m_forValues = std::min(m_forValues + std::min(bytes, m_forValuesAtStart), m_forValuesAtStart);
}

void ReadBudget::ReleaseDecoded(size_t count)
{
    // What all else may hold stays as it is: it gave nothing to decoded data.
    if (m_openOperations > 0)
        m_memory = std::min(m_memory + std::min(count, m_memoryAtStart), m_memoryAtStart);
}

size_t ReadBudget::DecodableBytes() const
{
    return std::min({m_memory, m_decodable, PdfStream::kMaxDecodedSize});
}

void ReadBudget::CountDecoded(size_t count)
{
    if (m_openOperations == 0)
        return;
    if (count > DecodableBytes())
        ThrowUsedUp();
    m_decodable -= count;
    m_memory -= count;
}

void ReadBudget::CheckDepth(size_t depth)
{
    if (depth > kMaxDepth)
        AuxException::Throw("Objects are nested too deeply.", PdfErrors::_ERROR_INPUT);
}

size_t ReadBudget::OwnMemory(const PdfObject& object)
{
    size_t memory = sizeof(PdfOther);
    Measure<PdfNull>(object, memory) || Measure<PdfName>(object, memory) || Measure<PdfNumber>(object, memory) ||
        Measure<PdfNumberWithText>(object, memory) || Measure<PdfArray>(object, memory) ||
        Measure<PdfDict>(object, memory) || Measure<PdfRef>(object, memory) || Measure<PdfBool>(object, memory) ||
        Measure<PdfOther>(object, memory) || Measure<PdfString>(object, memory) ||
        Measure<PdfStringWithText>(object, memory) || Measure<PdfDictWithStream>(object, memory);
    if (const auto* list = dynamic_cast<const PdfObjectList*>(&object); list && list->get_Size() == 1)
        memory += kFirstPlaceInList - kPlaceInList;
    return memory + kObjectOverhead + kPlaceInList + object.m_bstrType.Memory();
}

size_t ReadBudget::Memory(const PdfObject& object, size_t depth)
{
    CheckDepth(depth);
    size_t memory = OwnMemory(object);
    if (const auto* list = dynamic_cast<const PdfObjectList*>(&object))
        for (const auto& item : *list)
            memory += Memory(*item, depth + 1);
    return memory;
}

} // namespace pdf
