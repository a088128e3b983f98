/*
 * Corrects a cube in place, in two stages. The centres are first overwritten with the closest
 * order a real cube can show; then the number of stickers of each letter decides whether the cube
 * is accepted, searched for one misread corner sticker, or rejected. The counts include the
 * corrected centres, so the stages can't be swapped. The centres stay rewritten even if the second
 * stage ends in an error.
 */
#include "vision/colors/color_validation.h"

#include "vision/colors/cube_layout.h"
#include "vision/colors/cube_scoring_system.h"

#include <algorithm>
#include <map>

namespace vision {
namespace {

using Corner = CubeScoringSystem::CornerCubie;

/// The centre order that agrees with the most centres; nothing when two agree equally well.
std::optional<std::string_view> BestCenterOrder(const CubeColors& cube)
{
    std::string centers;
    for (const auto& face : cube)
        centers += (*face)[kCenterSquare];

    std::array<int, kCenterOrders.size()> matches{};
    std::ranges::transform(kCenterOrders, matches.begin(), [&](auto order) { return MatchCount(centers, order); });
    const auto best = std::ranges::max_element(matches);
    // Two different ways to hold a cube agree in at most two centres. One misread centre therefore
    // leaves the right order five matches and any other at most three; with two misread, a tie
    // becomes possible.
    if (std::ranges::count(matches, *best) > 1)
        return std::nullopt;
    return kCenterOrders[best - matches.begin()];
}

/// How often each letter occurs, fewest first.
std::vector<int> ColorCounts(const CubeColors& cube)
{
    std::map<char, int> countByLetter;
    for (int square = 0; square < kCubeSquareCount; ++square)
        ++countByLetter[SquareOf(cube, square)];

    // Holds only letters that occur. A missing or a foreign letter changes the length of the list,
    // which then equals neither pattern in `ValidateAndFixColors`.
    std::vector<int> counts;
    for (const auto& [letter, count] : countByLetter)
        counts.push_back(count);
    std::ranges::sort(counts);
    return counts;
}

std::string ColorsOf(const CubeColors& cube, const Corner& corner)
{
    return {SquareOf(cube, corner[0]), SquareOf(cube, corner[1]), SquareOf(cube, corner[2])};
}

/// Gives the corner these colours if that changes just one of its stickers.
bool RepairCorner(CubeColors& cube, const Corner& corner, std::string_view colors)
{
    for (const std::string& rotation : GetColorTrio(colors))
    {
        // Two matches mean that one sticker differs. A corner seen as "OBB" becomes "OBW" if those
        // are the colours left over, as the rotations "BWO" and "WOB" match in fewer places.
        if (MatchCount(rotation, ColorsOf(cube, corner)) != 2)
            continue;
        for (size_t i = 0; i < corner.size(); ++i)
            SquareOf(cube, corner[i]) = rotation[i];
        return true;
    }
    return false;
}

PelkosCubeErrors RepairOneMisreadSticker(CubeColors& cube)
{
    const auto& validColors = CubeScoringSystem::m_cornerCubieInfos;
    std::vector<std::string_view> unseenColors(validColors.begin(), validColors.end());
    std::vector<Corner> impossibleCorners;
    for (const Corner& corner : CubeScoringSystem::m_cornerCubies)
    {
        const auto matches = [seen = ColorsOf(cube, corner)](auto colors) { return CornerMatches(seen, colors); };
        // Each possible corner strikes its colours off the list, so that what remains can go to
        // the impossible one.
        std::erase_if(unseenColors, matches);
        if (std::ranges::none_of(validColors, matches))
            impossibleCorners.push_back(corner);
    }

    // With all corners possible, the misread sticker is not one that can be mended here; edges are
    // reported, never changed.
    if (impossibleCorners.empty())
        return ERROR_SIDECUBIE_MISIDENT;
    if (impossibleCorners.size() > 1)
        return ERROR_CORNERCUBIE_MISIDENT;
    // The seven possible corners strike off at most seven of the eight colour sets, so
    // `unseenColors` has a first entry.
    return RepairCorner(cube, impossibleCorners.front(), unseenColors.front()) ? ERROR_SUCCESS : ERROR_SHOULDNEVEROCCUR;
}

} // namespace

PelkosCubeErrors ValidateAndFixColors(CubeColors& allcolors)
{
    if (!HasAllFaces(allcolors))
        return ERROR_DEBUG;

    const auto centerOrder = BestCenterOrder(allcolors);
    if (!centerOrder)
        return ERROR_CENTERSQUARE_MISIDENT;
    for (int face = 0; face < kFaceCount; ++face)
        (*allcolors[face])[kCenterSquare] = (*centerOrder)[face];

    const std::vector<int> counts = ColorCounts(allcolors);
    // Nine of each letter is accepted on the counts alone; the corners are looked at only for the
    // pattern below.
    if (counts == std::vector{9, 9, 9, 9, 9, 9})
        return ERROR_SUCCESS;
    // One misread sticker takes one from its true letter and adds one to another, hence 8 and 10.
    if (counts == std::vector{8, 9, 9, 9, 9, 10})
        return RepairOneMisreadSticker(allcolors);
    return ERROR_TOOMANY_MISIDENTS;
}

bool CornerMatches(std::string_view corner, std::string_view validcorner)
{
    // The direction round the corner counts: "BWO" matches "OBW", but its mirror image "WBO" does
    // not.
    return std::ranges::count(GetColorTrio(validcorner), corner) > 0;
}

int MatchCount(std::string_view s1, std::string_view s2)
{
    int count = 0;
    // Runs over `s1`, so further letters of a longer `s2` are ignored.
    for (size_t i = 0; i < s1.size(); ++i)
        count += s1[i] == s2.at(i);
    return count;
}

} // namespace vision
