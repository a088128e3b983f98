/*
 * Gives access to four shared pruning tables, each made on its first use, and packs or changes
 * entries of four bits. Writing can only clear bits, so a table to be filled must start with all
 * bits set.
 */
#include "solver/two_phase/prune_table.h"

#include "solver/two_phase/bin_load.h"
#include "solver/two_phase/tp_resource.h"

namespace solver {
namespace {

// Each resource member gives its own instance of this function, and with it its own static table.
template <TP_Resource::Bytes TP_Resource::*Resource>
const PruneTable& Loaded()
{
    static const PruneTable table = BinLoad::loadPruneTable(TP_Resource::Get().*Resource);
    return table;
}

} // namespace

const PruneTable& PruneTable::pruneCO()
{
    return Loaded<&TP_Resource::co_ud_prun>();
}

const PruneTable& PruneTable::pruneEO()
{
    return Loaded<&TP_Resource::eo_ud_prun>();
}

const PruneTable& PruneTable::pruneCP()
{
    return Loaded<&TP_Resource::cp_ud2_prun>();
}

const PruneTable& PruneTable::pruneEP2()
{
    return Loaded<&TP_Resource::ep2_ud2_prun>();
}

void PruneTable::Set(size_t index, uint8_t value)
{
    // The check comes before the copy, so a bad index changes nothing.
    const size_t byte = Checked(index) / 2;
    if (m_ownBytes.empty())
    {
        m_ownBytes.assign(m_bytes.begin(), m_bytes.end());
        // Reads go through `m_bytes`, so it must point to the copy from now on.
        m_bytes = m_ownBytes;
    }
    AndInto(m_ownBytes[byte], index, value);
}

std::vector<uint8_t> PruneTable::Pack(std::span<const uint8_t> entries)
{
    std::vector<uint8_t> bytes((entries.size() + 1) / 2, 0xFF);
    for (size_t index = 0; index < entries.size(); ++index)
        AndInto(bytes[index / 2], index, entries[index]);
    return bytes;
}

void PruneTable::AndInto(uint8_t& byte, size_t index, uint8_t value)
{
    // Value 3 at an odd index clears 0xC0, which turns 0xFF into 0x3F and leaves the low entry
    // alone.
    const int bitsToClear = ~value & kEntryMask;
    byte &= static_cast<uint8_t>(~(bitsToClear << ShiftOf(index)));
}

} // namespace solver
