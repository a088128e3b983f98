/// The limits that keep a hostile file from using up time and memory.
#pragma once

#include <cstddef>

namespace pdf {

class PdfObject;
class PdfStream;

/// What one operation of the reader may spend. A file can make it read the same bytes again and again, through shared
/// or overlapping objects, so limits on single values would not be enough. An honest file stays far below.
///
/// Work is counted in bytes read. Memory is counted in bytes allocated while they are held, whatever holds them, and an
/// operation may hold a few times the file's size, or a fixed amount if that is more, and what stays counts against
/// every later operation too. Decoded stream data has room besides, as a scan may decode to far more than its file; it
/// may take the file's share too, but not the fixed amount.
class ReadBudget
{
public:
    /// The work of reading one value, besides its bytes.
    static constexpr size_t kObjectCost = 64;

    /// While one lives, spending counts. The outermost one starts with the full budget.
    class Operation
    {
    public:
        explicit Operation(ReadBudget& budget);
        ~Operation() { --m_budget.m_openOperations; }
        Operation(const Operation&) = delete;
        Operation& operator=(const Operation&) = delete;

    private:
        ReadBudget& m_budget;
    };

    /// Holds memory for a value while it is made, before it grows, until the value is charged as a whole.
    class WhileMaking
    {
    public:
        explicit WhileMaking(ReadBudget& budget) : m_budget(budget) {}
        ~WhileMaking() { m_budget.Release(m_held); }
        WhileMaking(const WhileMaking&) = delete;
        WhileMaking& operator=(const WhileMaking&) = delete;

        void Hold(size_t bytes)
        {
            m_budget.Hold(bytes);
            m_held += bytes;
        }
        /// Before a byte is appended to `bytes`: what they grow to if they must.
        void HoldGrowth(const PdfStream& bytes);

    private:
        ReadBudget& m_budget;
        size_t m_held = 0;
    };

    explicit ReadBudget(size_t fileSize) : m_fileSize(fileSize) {}

    /// Raises an error when the budget is used up.
    void Spend(size_t work);
    /// Raises an error when the operation would hold more memory than it may.
    void Hold(size_t bytes);
    /// Hold, for memory that stays after the operation.
    void Keep(size_t bytes);
    /// For memory that was held and now stays after the operation.
    void KeepHeld(size_t bytes);
    /// For memory that was held and is given back.
    void Release(size_t bytes);
    /// Release, for decoded data, which was held besides what all else may hold.
    void ReleaseDecoded(size_t count);

    /// As many as may still be held as decoded data.
    size_t DecodableBytes() const;
    /// Holds them, as decoded data; raises an error if `count` is more than DecodableBytes.
    void CountDecoded(size_t count);
    /// Raises the error of a budget that is used up.
    [[noreturn]] static void ThrowUsedUp();

    /// Raises an error for arrays, dictionaries or page tree nodes nested deeply enough to endanger the stack.
    static void CheckDepth(size_t depth);

    /// The memory of the value itself and of its place in a list, without the values in it.
    static size_t OwnMemory(const PdfObject& object);
    /// The memory of the value and of all the values in it.
    static size_t Memory(const PdfObject& object, size_t depth = 0);

private:
    size_t m_fileSize;
    size_t m_openOperations = 0;
    size_t m_work = 0;
    size_t m_memory = 0; ///< What the operation may still hold, decoded data included.
    size_t m_memoryAtStart = 0;
    size_t m_decodable = 0; ///< What decoded data may still take of the memory.
    size_t m_forValues = 0; ///< What all else may still take of it.
    size_t m_forValuesAtStart = 0;
    size_t m_kept = 0; ///< What earlier operations left.
};

} // namespace pdf
