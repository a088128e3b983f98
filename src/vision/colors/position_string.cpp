/*
 * Writes a cube as twenty cubies separated by spaces, the edges before the corners. Each sticker
 * is named by the face whose centre has its colour, so six different centres are required and
 * checked before any cubie is written. `IsCubeUnsolvable` goes through such a text cubie by cubie.
 */
#include "vision/colors/position_string.h"

#include "vision/colors/cube_layout.h"

#include <algorithm>
#include <span>
#include <stdexcept>

namespace vision {
namespace {

// Both the order of the cubies and that of the squares within each are part of the notation. A
// solved cube begins "UF UR UB UL DF" and ends "DFL DLB DBR".
constexpr std::array<std::array<int, 2>, 12> kEdgesInSolverOrder = {{
    {Square("U5"), Square("F1")},
    {Square("U1"), Square("R7")},
    {Square("U3"), Square("B1")},
    {Square("U7"), Square("L1")},
    {Square("D5"), Square("F7")},
    {Square("D7"), Square("R1")},
    {Square("D3"), Square("B7")},
    {Square("D1"), Square("L7")},
    {Square("F5"), Square("R5")},
    {Square("F3"), Square("L5")},
    {Square("B3"), Square("R3")},
    {Square("B5"), Square("L3")},
}};

// Goes round each corner in the opposite direction to `CubeScoringSystem::m_cornerCubies`, so
// neither table can stand in for the other.
constexpr std::array<std::array<int, 3>, 8> kCornersInSolverOrder = {{
    {Square("U2"), Square("F2"), Square("R8")},
    {Square("U0"), Square("R6"), Square("B0")},
    {Square("U6"), Square("B2"), Square("L0")},
    {Square("U8"), Square("L2"), Square("F0")},
    {Square("D8"), Square("R2"), Square("F8")},
    {Square("D2"), Square("F6"), Square("L8")},
    {Square("D0"), Square("L6"), Square("B8")},
    {Square("D6"), Square("B6"), Square("R0")},
}};

std::string DistinctCenters(const CubeColors& cube)
{
    std::string centers;
    for (const auto& face : cube)
    {
        if (!face)
            throw std::invalid_argument("A face of the cube has not been read.");
        const char center = (*face)[kCenterSquare];
        // `FaceLetterOf` finds the first face with a colour; with a repeated centre the later face
        // would never be named.
        if (centers.find(center) != std::string::npos)
            throw std::invalid_argument(std::string("Two faces have the center color '") + center + "'.");
        centers += center;
    }
    return centers;
}

char FaceLetterOf(char color, std::string_view centers)
{
    const size_t face = centers.find(color);
    if (face == std::string_view::npos)
        throw std::invalid_argument(std::string("No face has the center color '") + color + "'.");
    // `centers` and `kFaceLetters` share the order of the faces, so the place found in one is
    // valid in the other.
    return kFaceLetters[face];
}

// No cubie has two stickers that belong to the same face, so "UU" or "UFU" can't be real.
bool RepeatsALetter(std::string_view cubie)
{
    if (cubie.size() == 2)
        return cubie[0] == cubie[1];
    return cubie.size() == 3 && (cubie[0] == cubie[1] || cubie[0] == cubie[2] || cubie[1] == cubie[2]);
}

} // namespace

std::string FromColorArrayToCanonicalNotation(const CubeColors& allcolors)
{
    const std::string centers = DistinctCenters(allcolors);
    std::string position;
    const auto appendCubie = [&](std::span<const int> squares) {
        if (!position.empty())
            position += ' ';
        for (const int square : squares)
            position += FaceLetterOf(SquareOf(allcolors, square), centers);
    };
    std::ranges::for_each(kEdgesInSolverOrder, appendCubie);
    std::ranges::for_each(kCornersInSolverOrder, appendCubie);
    return position;
}

// False says only that no cubie repeats a letter; twisted corners, parity and cubies that occur
// twice are not examined.
bool IsCubeUnsolvable(std::string_view position)
{
    for (size_t start = 0; start < position.size();)
    {
        // The last cubie has no space after it; the search then returns `npos`, which is cut to
        // the length of the text. The next start lies beyond the end and stops the loop.
        const size_t end = std::min(position.find(' ', start), position.size());
        if (RepeatsALetter(position.substr(start, end - start)))
            return true;
        start = end + 1;
    }
    return false;
}

} // namespace vision
