/// Position strings for the solver's tests.
#pragma once

#include "sim/world/sticker_cube.h"

#include <map>
#include <sstream>
#include <string>
#include <string_view>

namespace solver {

inline std::string PositionAfter(std::string_view moves)
{
    sim::StickerCube cube;
    cube.Apply(moves);
    return cube.Position();
}

/// The solved position with other letters in some slots: {{"UF", "FU"}} flips one edge.
inline std::string SolvedWith(const std::map<std::string, std::string>& changes)
{
    std::istringstream slots(PositionAfter(""));
    std::string position;
    for (std::string slot; slots >> slot;)
        position += (changes.contains(slot) ? changes.at(slot) : slot) + " ";
    position.pop_back();
    return position;
}

inline bool Solves(std::string_view moves, sim::StickerCube cube)
{
    cube.Apply(moves);
    return cube.IsSolved();
}

} // namespace solver
