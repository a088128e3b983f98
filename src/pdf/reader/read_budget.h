/// The limits that keep a hostile file from using up time and memory.
#pragma once

#include <cstddef>

namespace pdf {

/// What one operation of the reader may spend. A file can make it read the same bytes again and again, through shared
/// or overlapping objects, so limits on single values would not be enough. An honest file stays far below.
class ReadBudget
{
public:
    /// Work is counted in bytes read; keeping an object in memory counts as this many.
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

    explicit ReadBudget(size_t fileSize) : m_fileSize(fileSize) {}

    /// Raises an error when the budget is used up.
    void Spend(size_t work);

    size_t DecodableBytes() const { return m_decodableBytes; }
    /// `count` is at most DecodableBytes.
    void CountDecoded(size_t count) { m_decodableBytes -= count; }

    /// Raises an error if that many bytes, all copies counted, are more than an operation may decode.
    void CheckResultSize(size_t size) const;

    /// Raises an error for arrays, dictionaries or page tree nodes nested deeply enough to endanger the stack.
    static void CheckDepth(size_t depth);

private:
    size_t m_fileSize;
    size_t m_openOperations = 0;
    size_t m_work = 0;
    size_t m_decodableBytes = 0;
};

} // namespace pdf
