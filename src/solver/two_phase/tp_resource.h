/// The solver's fourteen tables as bytes, generated on first use.
#pragma once

#include <cstdint>
#include <vector>

namespace solver {

/// `BinLoad` knows the byte formats; `MoveTables` and `PruneTable` say what the entries mean.
struct TP_Resource
{
    using Bytes = std::vector<uint8_t>;

    /// Generated on the first call, from whichever thread.
    static const TP_Resource& Get();

    Bytes combi;
    Bytes ep2_merge;

    Bytes co_ud_prun;
    Bytes cp_ud2_prun;
    Bytes eo_ud_prun;
    Bytes ep2_ud2_prun;

    Bytes co_move;
    Bytes cp_move;
    Bytes ds_move;
    Bytes eo_move;
    Bytes ep2_move;
    Bytes ud_move;
    Bytes uds_move;
    Bytes us_move;
};

} // namespace solver
