#include "vision/robot_commands.h"

#include <stdexcept>

namespace vision {
namespace {

constexpr size_t kMoveLength = 2;

char FaceAfterCubeTurn(char face)
{
    constexpr std::string_view kBefore = "FRBLUD";
    constexpr std::string_view kAfter = "RBLFUD";
    const size_t index = kBefore.find(face);
    if (index == std::string_view::npos)
        throw std::out_of_range(std::string("'") + face + "' is not a face of the cube.");
    return kAfter[index];
}

} // namespace

std::string RemoveFrontAndBackCommands(std::string_view commands)
{
    std::string moves(commands);
    std::string rewritten;
    for (size_t i = 0; i < moves.size(); ++i)
    {
        if (moves[i] == 'F' || moves[i] == 'B')
        {
            rewritten += "T0";
            for (size_t later = i; later < moves.size(); later += kMoveLength)
                moves[later] = FaceAfterCubeTurn(moves[later]);
        }
        rewritten += moves[i];
    }
    return rewritten;
}

} // namespace vision
