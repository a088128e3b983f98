/// Pseudo-random moves that mix the cube.
#pragma once

#include <string>

namespace app {

/// A move string of `count` moves: the same for the same seed on every machine, and arbitrary for the empty seed.
std::string DrawScramble(const std::string& seedText, int count);

} // namespace app
