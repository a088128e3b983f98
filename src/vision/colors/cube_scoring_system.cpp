/*
 * Chooses colours for whole cubies instead of single stickers. `Go` fixes the centres, then lets
 * `AssignGreedily` score every colour set in every rotation on every corner, and likewise on the
 * edges. The best placement is taken and never revisited, and all that compete with it are
 * dropped. Cubies refer to squares by number, so `AddSquare` must have supplied all 54 in order
 * before `Go`.
 */
#include "vision/colors/cube_scoring_system.h"

#include <algorithm>
#include <span>

namespace vision {
namespace {

using SquareInfo = CubeScoringSystem::SquareInfo;

/// One way to put one set of colours on one cubie.
struct Placement
{
    size_t cubie = 0;
    std::string_view colorSet;
    std::string rotation;
    double score = 0;
};

double Fit(const SquareInfo& square, char color)
{
    // Squaring lets one sure sticker outweigh two doubtful ones: 0.9 alone gives 0.81, twice 0.6
    // only 0.72. A colour that is neither candidate adds nothing, but doesn't rule the placement
    // out.
    if (color == square.m_color1)
        return square.m_score1 * square.m_score1;
    return color == square.m_color2 ? square.m_score2 * square.m_score2 : 0;
}

double Fit(const std::vector<SquareInfo>& squares, std::span<const int> cubie, std::string_view rotation)
{
    double score = 0;
    for (size_t i = 0; i < cubie.size(); ++i)
        score += Fit(squares.at(cubie[i]), rotation[i]);
    return score;
}

/// Serves corners and edges alike. Of equal scores the first in the order of the tables wins.
template <typename Cubies>
void AssignGreedily(std::vector<SquareInfo>& squares, const Cubies& cubies, std::span<const std::string_view> colorSets)
{
    std::vector<Placement> open;
    // Eight corners, eight sets and three rotations make 192 placements; twelve edges, twelve sets
    // and two rotations make 288.
    for (size_t cubie = 0; cubie < cubies.size(); ++cubie)
        for (const std::string_view colorSet : colorSets)
            for (const std::string& rotation : GetColorTrio(colorSet))
                open.push_back({cubie, colorSet, rotation, Fit(squares, cubies[cubie], rotation)});

    while (!open.empty())
    {
        // Has to be a copy: the erasing below moves the entries of `open` while its condition
        // still reads `best`.
        const Placement best = *std::ranges::max_element(open, {}, &Placement::score);
        for (size_t i = 0; i < best.rotation.size(); ++i)
            squares[cubies[best.cubie][i]].m_assignedcolor = best.rotation[i];
        // Each round uses up one cubie and one colour set. As there are as many sets as cubies,
        // the list runs empty just when each has found its partner.
        std::erase_if(
            open, [&](const Placement& other) { return other.cubie == best.cubie || other.colorSet == best.colorSet; });
    }
}

} // namespace

void CubeScoringSystem::Go()
{
    for (int face = 0; face < kFaceCount; ++face)
        m_squares.at(face * kSquareCount + kCenterSquare).m_assignedcolor = m_strCenterColors.at(face);
    AssignGreedily(m_squares, m_cornerCubies, m_cornerCubieInfos);
    AssignGreedily(m_squares, m_sideCubies, m_sideCubieInfos);
}

} // namespace vision
