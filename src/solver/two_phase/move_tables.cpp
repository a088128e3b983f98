/*
 * Decodes all move tables together on first use and hands out one shared, constant set, so that
 * searches can keep references to it.
 */
#include "solver/two_phase/move_tables.h"

#include "solver/two_phase/bin_load.h"
#include "solver/two_phase/tp_resource.h"

namespace solver {
namespace {

// The number of columns must match the second index used in lookups: a move code for the move
// tables, the order of the D edges for the merge table.
MoveTables Load(const TP_Resource& resource)
{
    return {.moveCO = BinLoad::loadShortTable2D(resource.co_move, kMoveCount),
            .moveEO = BinLoad::loadShortTable2D(resource.eo_move, kMoveCount),
            .moveUD = BinLoad::loadShortTable2D(resource.ud_move, kMoveCount),
            .moveCP = BinLoad::loadShortTable2D(resource.cp_move, kMoveCount),
            .moveEP2 = BinLoad::loadShortTable2D(resource.ep2_move, kMoveCount),
            .moveUDS = BinLoad::loadShortTable2D(resource.uds_move, kMoveCount),
            .moveUS = BinLoad::loadShortTable2D(resource.us_move, kMoveCount),
            .moveDS = BinLoad::loadShortTable2D(resource.ds_move, kMoveCount),
            .mergeEP2 = BinLoad::loadShortTable2D(resource.ep2_merge, kSliceOrderCount)};
}

} // namespace

const MoveTables& MoveTables::Get()
{
    // If loading throws, the static stays unmade and the next call tries again.
    static const MoveTables tables = Load(TP_Resource::Get());
    return tables;
}

} // namespace solver
