#include "vision/contours/seven_stickers.h"

#include "vision/geometry/polygon_intersection.h"

#include <algorithm>
#include <array>
#include <numeric>
#include <vector>

namespace vision {
namespace {

using Indexes = std::vector<size_t>;

/// The candidates on each side of one candidate.
struct Neighbors
{
    Indexes m_arrToTheRight;
    Indexes m_arrToTheLeft;
    Indexes m_arrAbove;
    Indexes m_arrBelow;

    bool operator==(const Neighbors&) const = default;
};

using Side = Indexes Neighbors::*;
constexpr Side kRight = &Neighbors::m_arrToTheRight;
constexpr Side kLeft = &Neighbors::m_arrToTheLeft;
constexpr Side kAbove = &Neighbors::m_arrAbove;
constexpr Side kBelow = &Neighbors::m_arrBelow;

/// A place in the chain is filled from the neighbours of an earlier one.
struct Link
{
    size_t from;
    Side side;
};

/// Two corners of a rectangle, and the coordinate they share when it is upright.
struct Edge
{
    std::array<size_t, 2> corners;
    double Vector2d::*coordinate;
};

constexpr Edge kTopEdge{{0, 1}, &Vector2d::Y};
constexpr Edge kBottomEdge{{3, 2}, &Vector2d::Y};
constexpr Edge kLeftEdge{{0, 3}, &Vector2d::X};
constexpr Edge kRightEdge{{1, 2}, &Vector2d::X};

/// The places in the chain that should have this edge in line.
struct GridLine
{
    Edge edge;
    std::array<size_t, 3> places;
};

/// Fills the third place of a grid line that has only two.
constexpr size_t kNoPlace = kStickersInPhoto;

using GridLines = std::array<GridLine, 8>;

struct Pattern
{
    std::array<Link, kStickersInPhoto - 1> links;
    GridLines gridLines;
};

// The places:  0 1 2
//                3
//              5 4 6
constexpr GridLines m_evenGridLines{{
    {kTopEdge, {0, 1, 2}},
    {kBottomEdge, {0, 1, 2}},
    {kTopEdge, {5, 4, 6}},
    {kBottomEdge, {5, 4, 6}},
    {kRightEdge, {0, 5, kNoPlace}},
    {kLeftEdge, {1, 3, 4}},
    {kRightEdge, {1, 3, 4}},
    {kLeftEdge, {2, 6, kNoPlace}},
}};
constexpr Pattern kEvenPattern{
    {{{0, kRight}, {1, kRight}, {1, kBelow}, {3, kBelow}, {4, kLeft}, {4, kRight}}},
    m_evenGridLines,
};

// The places:  0   5
//              1 3 4
//              2   6
constexpr GridLines m_oddGridLines{{
    {kBottomEdge, {0, 5, kNoPlace}},
    {kTopEdge, {1, 3, 4}},
    {kBottomEdge, {1, 3, 4}},
    {kTopEdge, {2, 6, kNoPlace}},
    {kLeftEdge, {0, 1, 2}},
    {kRightEdge, {0, 1, 2}},
    {kLeftEdge, {5, 4, 6}},
    {kRightEdge, {5, 4, 6}},
}};
constexpr Pattern kOddPattern{
    {{{0, kBelow}, {1, kBelow}, {1, kRight}, {3, kRight}, {4, kAbove}, {4, kBelow}}},
    m_oddGridLines,
};

constexpr std::array<size_t, kStickersInPhoto> kPlaceOfOutline{3, 0, 1, 2, 5, 4, 6};

constexpr double kWorstScore = 1e8;

/// The most that the longer sides of a chain's outlines, or their shorter sides, may differ by. The stickers of one
/// face differ by about 1.35 at most in a photo; an outline that has run into a gripper or the background is larger.
constexpr double kMostSizeRatio = 1.5;

/// More than rounding can make of a score.
constexpr double kScoreTolerance = 1e-6;

/// Nested shapes that never add up to a good chain give the search nothing to cut by, and could take billions of
/// steps. After this many it settles for the best it has. They are enough to try eight outlines for every sticker
/// without a single cut; a face usually has four.
constexpr int kMaxSearchSteps = 2'500'000;

std::vector<Neighbors> FindNeighbors(std::span<const CannyContour> contours)
{
    std::vector<Neighbors> neighbors(contours.size());
    for (size_t i = 0; i < contours.size(); ++i)
    {
        const Extent own = ExtentOf(contours[i].m_minRect);
        for (size_t j = i + 1; j < contours.size(); ++j)
        {
            const Vector2d center = contours[j].Center();
            const bool inRow = own.minY < center.Y && center.Y < own.maxY;
            const bool inColumn = own.minX < center.X && center.X < own.maxX;
            if ((!inRow && !inColumn) || RectsOverlap(contours[i].m_minRect, contours[j].m_minRect))
                continue;

            const auto link = [&](Side side, Side opposite) {
                (neighbors[i].*side).push_back(j);
                (neighbors[j].*opposite).push_back(i);
            };
            if (inRow && center.X > own.maxX)
                link(kRight, kLeft);
            if (inRow && center.X < own.minX)
                link(kLeft, kRight);
            if (inColumn && contours[i].get_CenterY() < contours[j].get_MaxY())
                link(kBelow, kAbove);
            if (inColumn && contours[i].get_CenterY() > contours[j].get_MinY())
                link(kAbove, kBelow);
        }
    }
    return neighbors;
}

/// Marks the candidates that an earlier one equals in all that the search looks at, as when two channels show the same
/// edge. They could only ever tie with it, and no bound cuts a tie.
std::vector<bool> FindRepeats(std::span<const CannyContour> contours, std::span<const Neighbors> neighbors)
{
    std::vector<bool> repeats(contours.size());
    for (size_t j = 0; j < contours.size(); ++j)
        for (size_t i = 0; i < j && !repeats[j]; ++i)
            repeats[j] = contours[i].m_minRect == contours[j].m_minRect &&
                         contours[i].LongerSide() == contours[j].LongerSide() && neighbors[i] == neighbors[j];
    return repeats;
}

/// Up to seven values that should be equal.
class Spread
{
public:
    void Add(double value) { m_values[m_count++] = value; }

    /// The sum of the squared distances from their mean. No further value can lower it.
    double Squares() const
    {
        const std::span values(m_values.data(), m_count);
        if (values.empty())
            return 0;
        const double mean = std::accumulate(values.begin(), values.end(), 0.0) / static_cast<double>(m_count);
        double sum = 0;
        for (const double value : values)
            sum += (mean - value) * (mean - value);
        return sum;
    }

private:
    std::array<double, kStickersInPhoto> m_values;
    size_t m_count = 0;
};

class ChainSearch
{
public:
    ChainSearch(std::span<const CannyContour> contours, const Pattern& pattern)
        : m_outContours(contours), m_pattern(pattern), m_neighbors(FindNeighbors(contours)),
          m_repeats(FindRepeats(contours, m_neighbors))
    {}

    std::optional<StickerOutlines> Run()
    {
        Indexes all(m_outContours.size());
        std::iota(all.begin(), all.end(), 0);
        FindAllPossibleCombinations(0, all);
        return m_bestSolution;
    }

private:
    /// Tries each candidate in place `nLevel` of the chain, and all that can follow it.
    void FindAllPossibleCombinations(size_t nLevel, const Indexes& candidates)
    {
        for (const size_t candidate : candidates)
        {
            if (m_repeats[candidate])
                continue;
            if (m_steps == kMaxSearchSteps)
                return;
            ++m_steps;

            m_chain[nLevel] = candidate;
            // A further outline can only widen the range of sizes.
            if (!SizesAgree(nLevel + 1))
                continue;
            const double score = Score(nLevel + 1);
            if (nLevel + 1 == kStickersInPhoto)
            {
                RecordSolution(score);
            }
            else if (score < m_fScore + kScoreTolerance)
            {
                const Link& link = m_pattern.links[nLevel];
                FindAllPossibleCombinations(nLevel + 1, m_neighbors[m_chain[link.from]].*link.side);
            }
        }
    }

    /// How badly the first `filled` places fit together. The rest of the chain can only add to that.
    double Score(size_t filled) const
    {
        double score = 0;
        for (const auto& [edge, places] : m_pattern.gridLines)
        {
            Spread line;
            for (const size_t place : places)
                if (place < filled)
                    for (const size_t corner : edge.corners)
                        line.Add(ContourAt(place).m_minRect[corner].*edge.coordinate);
            score += line.Squares();
        }

        Spread sizes;
        for (size_t place = 0; place < filled; ++place)
            sizes.Add(ContourAt(place).LongerSide());
        return score + sizes.Squares();
    }

    bool SizesAgree(size_t filled) const
    {
        const auto agree = [&](double (CannyContour::*side)() const) {
            double least = (ContourAt(0).*side)();
            double most = least;
            for (size_t place = 1; place < filled; ++place)
            {
                least = std::min(least, (ContourAt(place).*side)());
                most = std::max(most, (ContourAt(place).*side)());
            }
            return most <= kMostSizeRatio * least;
        };
        return agree(&CannyContour::LongerSide) && agree(&CannyContour::ShorterSide);
    }

    void RecordSolution(double score)
    {
        if (!(score < m_fScore))
            return;
        m_fScore = score;
        StickerOutlines& outlines = m_bestSolution.emplace();
        for (size_t i = 0; i < outlines.size(); ++i)
            outlines[i] = ContourAt(kPlaceOfOutline[i]).m_minRect;
    }

    const CannyContour& ContourAt(size_t place) const { return m_outContours[m_chain[place]]; }

    std::span<const CannyContour> m_outContours;
    const Pattern& m_pattern;
    std::vector<Neighbors> m_neighbors;
    std::vector<bool> m_repeats;
    std::array<size_t, kStickersInPhoto> m_chain{};
    std::optional<StickerOutlines> m_bestSolution;
    double m_fScore = kWorstScore;
    int m_steps = 0;
};

} // namespace

std::optional<StickerOutlines> ChooseBestSevenContours(std::span<const CannyContour> contours, bool even)
{
    return ChainSearch(contours, even ? kEvenPattern : kOddPattern).Run();
}

} // namespace vision
