/*
 * Finds straight lines by voting and picks those nearest to a point. `CountVotes` or
 * `CollectVoters` fills a map, `MostVotes` gives its peak, from which a caller can derive the vote
 * limit, and `ExtractLines` turns the cells above that limit into a sorted list for
 * `UpdateClosestLines` to search. The two kinds of cell, a plain count and a bucket that keeps its
 * pixels, share the templates at the top through the `VotesOf` overloads.
 */
#include "vision/legacy/hough_transform.h"

#include <algorithm>
#include <cmath>
#include <functional>

namespace vision {
namespace {

constexpr double kSameLineWithin = 1.0;
constexpr double kTooFarAway = 10000;

template <typename Cell>
HoughMap<Cell> EmptyMapFor(const WorkingPicture& picture)
{
    const double width = picture.m_width;
    const double height = picture.m_height;
    // No pixel lies farther from the origin than the diagonal is long, and the extra row makes up
    // for the fraction cut off. A 320 x 240 picture has a diagonal of 400 and gets 401 rows.
    return HoughMap<Cell>(static_cast<size_t>(std::sqrt(width * width + height * height)) + 1);
}

/// The cell of a line; null when the line lies off the map.
template <typename Cell>
Cell* CellOf(HoughMap<Cell>& map, double rho, int32_t theta)
{
    // The range is tested before the cast: -0.4 would be cut to row 0, and a more negative rho has
    // no defined value as `size_t`. On the map the fraction is dropped, so rho 12.7 votes in row
    // 12. Theta is not checked and has to fit the columns.
    return rho >= 0 && rho < std::ssize(map) ? &map[static_cast<size_t>(rho)][theta - kFirstTheta] : nullptr;
}

int32_t VotesOf(int32_t cell)
{
    return cell;
}

int32_t VotesOf(const HoughBucket& cell)
{
    return cell.get_VoteCount();
}

template <typename Cell>
int32_t MostVotesOf(const HoughMap<Cell>& map)
{
    int32_t most = 0;
    for (const auto& row : map)
        for (const Cell& cell : row)
            most = std::max(most, VotesOf(cell));
    return most;
}

/// Visits the cells that meet the criteria, theta by theta. The last theta is left out: it is theta 0 again.
template <typename Cell, typename Visit>
void ForEachLine(const HoughMap<Cell>& map, const LineCriteria& criteria, Visit visit)
{
    for (int32_t theta = kFirstTheta; theta < kLastTheta; ++theta)
    {
        // The distance in degrees to the nearer of the two axes: theta 85 gives min(85, 5) = 5,
        // and theta -3 gives 3.
        const int32_t slant = std::min(std::abs(theta), std::abs(theta - kRightAngle));
        if (criteria.greatestSlant && slant > *criteria.greatestSlant)
            continue;
        // The vote limit is exclusive, so with a limit of 0 the empty cells still drop out.
        for (size_t rho = 0; rho < map.size(); ++rho)
            if (const Cell& cell = map[rho][theta - kFirstTheta]; VotesOf(cell) > criteria.votesAbove)
                visit(cell, rho, theta);
    }
}

void AddOrMerge(std::vector<HoughBucket>& lines, const HoughBucket& cell)
{
    // A merge leaves the `m_rho` of the first cell as it was, so a chain of neighbours does not
    // grow into one line: with rhos 10.2, 11.1 and 12.0, the second joins the first, but the third
    // is 1.8 away and starts a new line.
    const auto same = std::ranges::find_if(lines, [&](const HoughBucket& line) {
        return line.m_theta == cell.m_theta && std::abs(line.m_rho - cell.m_rho) <= kSameLineWithin;
    });
    if (same == lines.end())
        lines.push_back(cell);
    else
        same->m_arrPixels.insert(same->m_arrPixels.end(), cell.m_arrPixels.begin(), cell.m_arrPixels.end());
}

/// `direction` is 1 to look for a greater rho than `position`, and -1 for a smaller one.
void UpdateClosest(std::optional<HoughBucket>& closest, std::span<const HoughBucket> lines, bool upright,
                   int32_t position, int direction)
{
    // The search starts afresh on each call, so a line found now replaces the one in `closest`
    // even if that was nearer.
    double least = kTooFarAway;
    for (const HoughBucket& line : lines)
    {
        // Near theta 0 rho is close to x, and near a right angle close to y, so it can be compared
        // with a coordinate. For position 100 and direction -1, rho 80 gives 20, while rho 120
        // gives -20 and is skipped, as is a line at exactly 100.
        const double distance = (line.m_rho - position) * direction;
        if (line.m_bHorizontal != upright && distance > 0 && distance < least)
        {
            least = distance;
            closest = line;
        }
    }
}

} // namespace

HoughMap<int32_t> CountVotes(const WorkingPicture& picture)
{
    auto map = EmptyMapFor<int32_t>(picture);
    const auto vote = [&](int32_t x, int32_t y) {
        for (int32_t i = 0; i < kThetaCount; ++i)
            if (int32_t* cell = CellOf(map, x * HoughTables::m_cos[i] + y * HoughTables::m_sin[i], kFirstTheta + i))
                ++*cell;
    };
    // Row 0 starts at x = 1 and row 1 at x = 0. As half the pixels are passed over, these counts
    // cannot be measured against a limit taken from `CollectVoters`.
    for (int32_t y = 0; y < picture.m_height; ++y)
        for (int32_t x = (y + 1) % 2; x < picture.m_width; x += 2)
            if (picture.IsWhite(x, y))
                vote(x, y);
    return map;
}

int32_t MostVotes(const HoughMap<int32_t>& map)
{
    return MostVotesOf(map);
}

std::vector<HoughBucket> ExtractLines(const HoughMap<int32_t>& map, const LineCriteria& criteria)
{
    std::vector<HoughBucket> lines;
    ForEachLine(map, criteria,
                [&](int32_t votes, size_t rho, int32_t theta) { lines.emplace_back(rho, theta).m_votes = votes; });
    // Lines with equal votes stay in the order of the visit, by theta and then by rho, which keeps
    // the result repeatable.
    std::ranges::stable_sort(lines, std::greater{}, &HoughBucket::m_votes);
    return lines;
}

HoughMap<HoughBucket> CollectVoters(const WorkingPicture& picture)
{
    auto map = EmptyMapFor<HoughBucket>(picture);
    const auto vote = [&](int32_t x, int32_t y) {
        for (int32_t theta = kFirstTheta; theta <= kLastTheta; ++theta)
        {
            const double angle = theta * Radians(1);
            const double rho = x * std::cos(angle) + y * std::sin(angle);
            if (HoughBucket* cell = CellOf(map, rho, theta))
                cell->SetInfo(x, y, rho, theta);
        }
    };
    for (int32_t x = 0; x < picture.m_width; ++x)
        for (int32_t y = 0; y < picture.m_height; ++y)
            if (picture.IsWhite(x, y))
                vote(x, y);
    return map;
}

int32_t MostVotes(const HoughMap<HoughBucket>& map)
{
    return MostVotesOf(map);
}

std::vector<HoughBucket> ExtractLines(const HoughMap<HoughBucket>& map, const LineCriteria& criteria)
{
    std::vector<HoughBucket> lines;
    ForEachLine(map, criteria, [&](const HoughBucket& cell, size_t, int32_t) { AddOrMerge(lines, cell); });
    std::ranges::stable_sort(lines, std::greater{}, &HoughBucket::get_VoteCount);
    // Merging appends one cell's pixels after another's, so they can be put in order only once all
    // cells are in.
    for (HoughBucket& line : lines)
    {
        if (line.m_bHorizontal)
            line.SortPixelsByX();
        else
            line.SortPixelsByY();
    }
    return lines;
}

void UpdateClosestLines(ClosestLines& closest, std::span<const HoughBucket> lines, HoughPixel point, bool upright)
{
    const int32_t position = upright ? point.m_x : point.m_y;
    UpdateClosest(closest[upright ? kLineLeft : kLineAbove], lines, upright, position, -1);
    UpdateClosest(closest[upright ? kLineRight : kLineBelow], lines, upright, position, 1);
}

} // namespace vision
