/// The tables that tell the search how many moves a position needs at least.
#pragma once

#include <cstddef>
#include <cstdint>
#include <span>
#include <stdexcept>
#include <vector>

namespace solver {

/// Entries of four bits, two to a byte, the one with the even index in the low half.
class PruneTable
{
public:
    struct View
    {
        uint8_t operator[](size_t index) const { return (bytes[index / 2] >> ShiftOf(index)) & kEntryMask; }

        std::span<const uint8_t> bytes;
    };

    /// Distances to the end of phase 1, at 495 × twist or flip + UD slice position.
    static const PruneTable& pruneCO();
    static const PruneTable& pruneEO();

    /// Distances to the solved cube in phase 2, at 24 × corner or edge permutation + UD slice order.
    static const PruneTable& pruneCP();
    static const PruneTable& pruneEP2();

    /// Reads `bytes` where they are, so they must outlive the table.
    explicit PruneTable(std::span<const uint8_t> bytes) : m_bytes(bytes) {}

    /// `size` / 2 bytes of its own, all 0.
    explicit PruneTable(size_t size) : m_ownBytes(size / 2), m_bytes(m_ownBytes) {}

    PruneTable(const PruneTable&) = delete;
    PruneTable& operator=(const PruneTable&) = delete;

    uint8_t operator[](size_t index) const { return Unchecked()[Checked(index)]; }

    /// For indices that come out of the move tables, and so cannot be wrong.
    View Unchecked() const { return {m_bytes}; }

    /// ANDs `value` into the entry, which therefore takes the value only if it held 15. A table over borrowed bytes
    /// first makes a copy of them.
    void Set(size_t index, uint8_t value);

    /// The byte form of these entries. An entry left over in the last byte is 15.
    static std::vector<uint8_t> Pack(std::span<const uint8_t> entries);

private:
    static constexpr uint8_t kEntryMask = 0x0F;

    static size_t ShiftOf(size_t index) { return index % 2 * 4; }
    static void AndInto(uint8_t& byte, size_t index, uint8_t value);

    size_t Checked(size_t index) const
    {
        if (index / 2 >= m_bytes.size())
            throw std::out_of_range("A coordinate lies outside its pruning table.");
        return index;
    }

    std::vector<uint8_t> m_ownBytes;
    std::span<const uint8_t> m_bytes;
};

} // namespace solver
