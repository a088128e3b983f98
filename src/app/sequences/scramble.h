/// Pseudo-random moves that mix the cube.
#pragma once

#include <cstdint>
#include <string>

namespace app {

/// Far more moves than mix a cube. A count near the integers' limit would hold the window for minutes and take more
/// memory than the board has.
constexpr int32_t kMaxScrambleMoves = 10'000;

/// What the extras page and the scramble say of a larger count.
std::string TooManyMovesText();

/// A move string of `count` moves: the same for the same seed on every machine, and arbitrary for the empty seed.
std::string DrawScramble(const std::string& seedText, int count);

} // namespace app
