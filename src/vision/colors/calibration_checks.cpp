#include "vision/colors/calibration_checks.h"

#include "vision/colors/cube_layout.h"
#include "vision/colors/cube_scoring_system.h"
#include "vision/colors/self_calibration.h"

#include <algorithm>
#include <cmath>
#include <iterator>
#include <span>
#include <string>
#include <vector>

namespace vision {
namespace {

/// The colour letter of each face's centre.
std::string CenterLettersOf(const CubeColors& colors)
{
    std::string letters;
    std::ranges::transform(colors, std::back_inserter(letters),
                           [](const auto& face) { return face.value()[kCenterSquare]; });
    return letters;
}

/// How much worse than the nearest centre each centre fits a sticker: the logarithm of their distances' ratio, each
/// distance with a least perceptible difference added, so that a sticker exactly like a centre keeps a finite misfit.
using Misfits = std::array<double, kFaceCount>;

Misfits MisfitsOf(uint32_t sticker, const CenterRgbs& centers)
{
    Misfits misfits;
    std::ranges::transform(centers, misfits.begin(),
                           [&](uint32_t center) { return std::log(ColorDistance(sticker, center) + 1); });
    const double nearest = std::ranges::min(misfits);
    for (double& misfit : misfits)
        misfit -= nearest;
    return misfits;
}

/// A way to place a cubie's colours on its squares.
struct Placement
{
    int set = 0; ///< Corners' colour sets count from 0, edges' from 8.
    std::string letters;
    double worse = 0; ///< How much worse the colours fit than those read, summed over the squares; may be below 0.
};

/// Looks for a cube other than the one read that fits the colours better or nearly as well, placing one cubie after
/// another, each colour set once.
class Search
{
public:
    Search(const CubeColors& colors, const std::function<bool(const CubeColors&)>& isCube)
        : m_read(colors), m_cube(colors), m_isCube(isCube)
    {}

    /// Adds a cubie with its squares and the ways to place a colour set on it.
    void AddCubie(std::span<const int> squares, std::vector<Placement> placements)
    {
        m_cubies.push_back({squares, std::move(placements)});
    }

    OtherCubeSearch Run()
    {
        // The least that the cubies from each one on can add, to give up early on a path that cannot stay close.
        m_leastAfter.assign(m_cubies.size() + 1, 0);
        for (size_t cubie = m_cubies.size(); cubie-- > 0;)
        {
            const auto& placements = m_cubies[cubie].placements;
            const double least = placements.empty() ? 0 : std::ranges::min(placements, {}, &Placement::worse).worse;
            m_leastAfter[cubie] = m_leastAfter[cubie + 1] + least;
        }
        const bool found = Place(0, 0, 0);
        return {found && !m_gaveUp, m_gaveUp, m_steps};
    }

private:
    struct Cubie
    {
        std::span<const int> squares;
        std::vector<Placement> placements;
    };

    bool Place(size_t cubie, uint32_t usedSets, double worse)
    {
        if (m_steps == kMostSearchSteps)
        {
            m_gaveUp = true;
            return true;
        }
        ++m_steps;
        if (cubie == m_cubies.size())
            return m_cube != m_read && m_isCube(m_cube);
        for (const Placement& placement : m_cubies[cubie].placements)
        {
            const double worseSoFar = worse + placement.worse;
            if ((usedSets & (1u << placement.set)) || worseSoFar + m_leastAfter[cubie + 1] > kCloseFit)
                continue;
            for (size_t k = 0; k < placement.letters.size(); ++k)
                SquareOf(m_cube, m_cubies[cubie].squares[k]) = placement.letters[k];
            if (Place(cubie + 1, usedSets | (1u << placement.set), worseSoFar))
                return true;
        }
        return false;
    }

    const CubeColors& m_read;
    CubeColors m_cube;
    const std::function<bool(const CubeColors&)>& m_isCube;
    std::vector<Cubie> m_cubies;
    std::vector<double> m_leastAfter;
    int m_steps = 0;
    bool m_gaveUp = false;
};

} // namespace

OtherCubeSearch SearchForAnotherCube(const CubeRgbs& rgbcolors, const CubeColors& colors,
                                     const std::function<bool(const CubeColors&)>& isCube)
{
    const CenterRgbs centers = CentersOf(rgbcolors);
    const std::string centerLetters = CenterLettersOf(colors);
    std::array<Misfits, kCubeSquareCount> misfits;
    for (int square = 0; square < kCubeSquareCount; ++square)
        misfits[square] = MisfitsOf(SquareOf(rgbcolors, square), centers);
    const auto misfit = [&](int square, char letter) { return misfits[square].at(centerLetters.find(letter)); };

    Search search(colors, isCube);
    const auto addCubies = [&](const auto& cubies, const auto& sets, int firstSet) {
        for (const auto& squares : cubies)
        {
            std::vector<Placement> placements;
            for (int set = 0; set < std::ssize(sets); ++set)
            {
                for (std::string& letters : GetColorTrio(sets[set]))
                {
                    double worse = 0;
                    for (size_t k = 0; k < squares.size(); ++k)
                        worse += misfit(squares[k], letters[k]) - misfit(squares[k], SquareOf(colors, squares[k]));
                    placements.push_back({firstSet + set, std::move(letters), worse});
                }
            }
            search.AddCubie(squares, std::move(placements));
        }
    };
    addCubies(CubeScoringSystem::m_cornerCubies, CubeScoringSystem::m_cornerCubieInfos, 0);
    addCubies(CubeScoringSystem::m_sideCubies, CubeScoringSystem::m_sideCubieInfos,
              int(CubeScoringSystem::m_cornerCubieInfos.size()));
    return search.Run();
}

bool FitsAnotherCube(const CubeRgbs& rgbcolors, const CubeColors& colors,
                     const std::function<bool(const CubeColors&)>& isCube)
{
    const OtherCubeSearch search = SearchForAnotherCube(rgbcolors, colors, isCube);
    return search.found || search.gaveUp;
}

} // namespace vision
