/*
 * Walks through the moves two characters at a time and counts the cube turns inserted so far,
 * because each of them shifts the side faces of what follows. "F1B2" becomes "T0R1L2": the turn
 * put in for F has already brought B to the left.
 */
#include "vision/robot_commands.h"

#include <stdexcept>

namespace vision {
namespace {

constexpr size_t kMoveLength = 2;

char FaceAfterCubeTurns(char face, size_t turns)
{
    // Before the first turn a character is passed on unchecked, since nothing has to be renamed.
    if (turns == 0 || face == 'U' || face == 'D')
        return face;

    // Each turn takes a face to the place of the next.
    constexpr std::string_view kRing = "FRBL";
    const size_t index = kRing.find(face);
    if (index == std::string_view::npos)
        throw std::out_of_range(std::string("'") + face + "' is not a face of the cube.");
    return kRing[(index + turns) % kRing.size()];
}

} // namespace

std::string RemoveFrontAndBackCommands(std::string_view commands)
{
    std::string rewritten;
    size_t turns = 0;
    for (size_t i = 0; i < commands.size(); i += kMoveLength)
    {
        if (const char face = FaceAfterCubeTurns(commands[i], turns); face == 'F' || face == 'B')
        {
            rewritten += "T0";
            ++turns;
        }
        rewritten += FaceAfterCubeTurns(commands[i], turns);
        rewritten += commands.substr(i + 1, 1);
    }
    return rewritten;
}

} // namespace vision
