/// The tables that let the search follow a coordinate through a move without turning a cube.
#pragma once

#include "solver/two_phase/short_table.h"

namespace solver {

/// Each move table gives, for (coordinate, move code), the coordinate after that move.
struct MoveTables
{
    /// Made on the first call, from whichever thread.
    static const MoveTables& Get();

    ShortTable2D moveCO;  ///< `cornOrientCoord`
    ShortTable2D moveEO;  ///< `edgeOrientCoord`
    ShortTable2D moveUD;  ///< `UDSliceCoord`
    ShortTable2D moveCP;  ///< `cornPermCoord`
    ShortTable2D moveEP2; ///< `edgePermCoord2`, of use with the moves of phase 2 only
    ShortTable2D moveUDS; ///< `UDSliceCoordS`
    ShortTable2D moveUS;  ///< `USliceCoordS`
    ShortTable2D moveDS;  ///< `DSliceCoordS`

    /// (`USliceCoordS`, order of the D edges) gives `edgePermCoord2`, or 65535 if a U edge is in the UD slice.
    ShortTable2D mergeEP2;
};

} // namespace solver
