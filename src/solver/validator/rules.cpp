/*
 * Decides whether a cube's stickers could come from turning a solved cube. Each corner and edge is
 * matched by its colours to a home slot, and the cube must then pass tests of permutation, corner
 * twist and edge flip. The home colours come from the same slot tables through which the cubies
 * are read, so slot numbers and sticker order correspond.
 */
#include "solver/cube_validator.h"
#include "solver/permutations.h"
#include "solver/tools.h"
#include "solver/validator/cells.h"

#include <algorithm>

namespace solver {
namespace {

using Cube = CubeValidator::Cube;

constexpr Cube::Corners kHomeCorners = cells::HomeColors(cells::kCornerSlots);
constexpr Cube::Edges kHomeEdges = cells::HomeColors(cells::kEdgeSlots);

/// The slot whose home colours these are, in any order, or -1.
template <typename Cubies>
int32_t HomeSlot(const Cubies& home, const typename Cubies::value_type& cubie)
{
    return Tools::Index(home, cubie, [](const auto& a, const auto& b) { return std::ranges::is_permutation(a, b); });
}

template <typename Cubie, size_t Slots>
std::array<int32_t, Slots> PermutationValues(const std::array<Cubie, Slots>& cubies, int32_t (*valueOf)(const Cubie&))
{
    std::array<int32_t, Slots> values{};
    std::ranges::transform(cubies, values.begin(), valueOf);
    return values;
}

/// The three pairs of opposite faces, ranked for judging flips.
enum class Priority
{
    RightLeft,
    UpDown,
    FrontBack
};

Priority PriorityOf(uint32_t color)
{
    if (color == Cube::GREEN || color == Cube::BLUE)
        return Priority::FrontBack;
    if (color == Cube::RED || color == Cube::ORANGE)
        return Priority::UpDown;
    return Priority::RightLeft;
}

// GREEN then RED gives true, RED then GREEN false: flipping an edge reverses the answer if its
// colours belong to different pairs.
bool FirstRanksHigher(const Cube::Edge& edge)
{
    return PriorityOf(edge[0]) > PriorityOf(edge[1]);
}

bool IsRightOrLeft(uint32_t color)
{
    return color == Cube::YELLOW || color == Cube::WHITE;
}

} // namespace

// Unknown colours give 0 instead of -1, which is also a real slot, so 0 does not prove a match.
// `CheckEdgeParity` rejects such edges by their colours.
int32_t Cube::GetEdgePermutationValue(const Edge& edgeCubie)
{
    return std::max(HomeSlot(kHomeEdges, edgeCubie), 0);
}

int32_t Cube::GetCornerPermutationValue(const Corner& cornerCubie)
{
    return std::max(HomeSlot(kHomeCorners, cornerCubie), 0);
}

// The twist follows from where the right or left colour sits. On the third sticker it means 0; on
// the first or second it means 2 or 1 in a clockwise slot, but 1 or 2 in the others, which list
// their stickers the other way round.
int32_t Cube::GetCornerOrientationValue(const Corner& cornerValues, int32_t corner)
{
    if (!cells::IsCornerSlot(corner))
        return 0;
    if (IsRightOrLeft(cornerValues[0]))
        return cells::kRunsClockwise[corner] ? 2 : 1;
    if (IsRightOrLeft(cornerValues[1]))
        return cells::kRunsClockwise[corner] ? 1 : 2;
    return 0;
}

bool Cube::CheckValidEdgeColors(const Edge& edge)
{
    return HomeSlot(kHomeEdges, edge) >= 0;
}

bool Cube::CheckValidCornerColors(const Corner& cornerCubie, int32_t corner)
{
    if (!cells::IsCornerSlot(corner))
        return true;

    const int32_t home = GetCornerPermutationValue(cornerCubie);
    Corner expected = kHomeCorners[home];
    // Slots that run opposite ways list a cubie in reverse. Home corner 0 has the colours 0, 1, 5,
    // so in slot 1 it may read 5, 1, 0 or a rotation of that; 0, 1, 5 would be its mirror image.
    if (cells::kRunsClockwise[home] != cells::kRunsClockwise[corner])
        std::ranges::reverse(expected);
    for (int32_t twist = 0; twist < kCornerOrientations; ++twist)
        if (Tools::rotate(expected, twist) == cornerCubie)
            return true;
    return false;
}

bool Cube::CheckPermutations(const Corners& cornerCubies, const Edges& edgeCubies)
{
    for (int32_t slot = 0; slot < std::ssize(cornerCubies); ++slot)
        if (!CheckValidCornerColors(cornerCubies[slot], slot))
            return false;

    const auto corners = PermutationValues(cornerCubies, GetCornerPermutationValue);
    const auto edges = PermutationValues(edgeCubies, GetEdgePermutationValue);
    // A quarter turn cycles four corners and four edges, which is odd for both, so the two
    // parities stay equal. Two exchanged edges alone fail here.
    return IsPermutation(corners) && IsPermutation(edges) && IsOddPermutation(corners) == IsOddPermutation(edges);
}

bool Cube::CheckCornerParity(const Corners& cornerCubies)
{
    int32_t twists = 0;
    for (int32_t slot = 0; slot < std::ssize(cornerCubies); ++slot)
        twists += GetCornerOrientationValue(cornerCubies[slot], slot);
    // Twists of 1 and 2 cancel out, but a single twisted corner leaves a remainder.
    return twists % kCornerOrientations == 0;
}

bool Cube::CheckEdgeParity(const Edges& edgeCubies)
{
    int32_t flips = 0;
    for (size_t slot = 0; slot < edgeCubies.size(); ++slot)
    {
        // This comes before the ranking because two colours of one pair rank equal, and a flip
        // would not show.
        if (!CheckValidEdgeColors(edgeCubies[slot]))
            return false;
        flips += FirstRanksHigher(edgeCubies[slot]) != FirstRanksHigher(kHomeEdges[slot]);
    }
    return flips % kEdgeOrientations == 0;
}

bool Cube::CheckValidParity() const
{
    const Corners corners = GetCornerCubies();
    const Edges edges = GetEdgeCubies();
    return CheckPermutations(corners, edges) && CheckCornerParity(corners) && CheckEdgeParity(edges);
}

} // namespace solver
