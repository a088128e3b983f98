/// The rules from which the solver's tables follow.
#pragma once

#include "solver/two_phase/move_set.h"
#include "solver/two_phase/short_table.h"
#include "solver/two_phase/tp_cube.h"

#include <cstdint>
#include <vector>

namespace solver {

using Coordinate = uint16_t (TPCube::*)() const;

/// For a coordinate of `valueCount` values whose value after a move depends only on its value before.
ShortTable2D MakeMoveTable(Coordinate coordinate, size_t valueCount);

/// For `edgePermCoord2`, starting from cubes whose UD slice is solved.
ShortTable2D MakeEdgePermutationMoveTable();

/// See `MoveTables::mergeEP2`.
ShortTable2D MakeEdgeMergeTable();

/// The sets of four edge slots in lexicographic order.
std::vector<TPCube::Slice> MakeSlotSubsets();

/// How many of `moves` take each pair of coordinates to (0, 0), at index first × `secondCount` + second. The moves
/// must keep the second coordinate below `secondCount`, and the inverse of each must be among them.
std::vector<uint8_t> MakeDistances(const ShortTable2D& first, const ShortTable2D& second, size_t secondCount,
                                   MoveSet moves);

} // namespace solver
