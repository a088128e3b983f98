/// The four-phase solver's cube: how a state is read and turned, and what each phase sees of it.
#pragma once

#include "solver/four_phase/vi.h"
#include "solver/notation.h"

#include <string_view>

namespace solver::four_phase {

inline constexpr size_t kFirstCorner = kEdgeCount;
inline constexpr size_t kSlotCount = kEdgeCount + kCornerCount;
inline constexpr size_t kFirstOrientation = kSlotCount;

vi ReadState(std::string_view position);

/// Throws `ImpossibleCubeError` unless turns can solve `state`. A search would need hundreds of megabytes to tell.
void RequireSolvable(const vi& state);

/// Turns a face, numbered U D F B L R, clockwise.
void TurnQuarter(int face, vi& state);

/// What `phase` has to mend of `state`.
vi Identity(int phase, const vi& state);

} // namespace solver::four_phase
