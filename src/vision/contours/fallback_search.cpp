// The course of the search, and its first half: from all candidates to those that form a grid.
#include "vision/contours/fallback_search.h"

#include "vision/contours/grid_walk.h"
#include "vision/geometry/polygon_intersection.h"

#include <algorithm>
#include <cmath>
#include <numbers>
#include <string>

namespace vision {
namespace {

using Contours = FallbackSearch::Contours;

// Of an even number of values it takes the upper middle one: 1, 2, 3, 4 gives 3. The list must not
// be empty.
double Median(std::vector<double> values)
{
    std::ranges::sort(values);
    return values[values.size() / 2];
}

/// The contours in the cells around one of them.
CannyContourMatrix GridAround(const Contours& contours, size_t seed)
{
    // At half size the probe touches only what lies in its own cell.
    Quadrilateral probe = contours[seed].m_minRect;
    Vector2d::Scale(probe, 0.5);

    CannyContourMatrix grid;
    int column = CannyContourMatrix::kSize / 2;
    int row = column;
    // Cells hold the contour's index plus one, as 0 marks an empty cell.
    grid(column, row) = seed + 1;
    for (const Step step : kSpiralWalk)
    {
        // The step is measured on the seed, not on the shrunken probe, which would fall short of
        // the next cell.
        probe = Stepped(probe, contours[seed], step);
        column += step.dx;
        row += step.dy;
        // Where several contours touch the probe, the last in the list stays.
        for (size_t i = 0; i < contours.size(); ++i)
            if (RectsOverlap(probe, contours[i].m_minRect))
                grid(column, row) = i + 1;
    }
    // Each seed starts in the middle of its own grid, so the vote can compare grids, and read (1,
    // 1) as the centre, only once they are normalised.
    grid.NormalizeMatrix();
    return grid;
}

struct Cell
{
    size_t column;
    size_t row;
    size_t contour;
};

/// In reading order. A seed's grid holds at least the seed.
std::vector<Cell> FilledCells(const CannyContourMatrix& grid)
{
    std::vector<Cell> cells;
    for (size_t row = 0; row < CannyContourMatrix::kSize; ++row)
        for (size_t column = 0; column < CannyContourMatrix::kSize; ++column)
            if (grid(column, row) != 0)
                cells.push_back({column, row, grid(column, row) - 1});
    return cells;
}

size_t LeastClosedContour(const Contours& contours, const CannyContourMatrix& grid)
{
    // The greatest `m_fCloseness` counts as the least closed; equal values go to the first in
    // reading order.
    const auto closenessOf = [&](const Cell& cell) { return contours[cell.contour].m_fCloseness; };
    return std::ranges::max(FilledCells(grid), {}, closenessOf).contour;
}

/// A copy of the grid's first sticker, moved to its centre.
CannyContour PhantomCenter(const Contours& contours, const CannyContourMatrix& grid)
{
    // Needs a grid of three by three, so that one step up or down and one sideways reach the
    // centre: from cell (0, 0) it goes down, then right.
    const Cell cell = FilledCells(grid).front();
    const CannyContour& source = contours[cell.contour];

    CannyContour phantom;
    phantom.m_bPhantom = true;
    // Full squareness lets the phantom pass as a seed in `FindCenterContour`, given a threshold
    // below 1.
    phantom.m_fSquareness = 1;
    phantom.m_fOrientation = source.m_fOrientation;
    phantom.m_minRectWidth = source.m_minRectWidth;
    phantom.m_minRectHeight = source.m_minRectHeight;
    phantom.m_minRect = source.m_minRect;
    if (cell.row != 1)
        phantom.m_minRect = Stepped(phantom.m_minRect, source, cell.row == 0 ? kStepDown : kStepUp);
    if (cell.column != 1)
        phantom.m_minRect = Stepped(phantom.m_minRect, source, cell.column == 0 ? kStepRight : kStepLeft);
    for (const Vector2d& corner : phantom.m_minRect)
        phantom.Add({static_cast<int>(corner.X), static_cast<int>(corner.Y)});
    return phantom;
}

} // namespace

// The order matters: the vote on the grid comes after misfits and overlaps are gone, and strays
// can be located only from the centre.
Detection FallbackSearch::Run(Contours contours)
{
    FilterContoursBasedOnAngleAndSize(contours);
    FilterOutOverlappingContours(contours);
    Find3x3Grid(contours);
    FindCenterContour(contours);
    if (!m_centerContour)
        return {std::nullopt, ERROR_CENTERSQUARE_NOTFOUND};

    FilterOutStrayContours(contours);
    // A centre chosen for its nearness need not be a seed, hence the doubt; the outlines are
    // returned all the same.
    const bool doubtful = m_centerContour->m_fSquareness < m_parameters.m_fParamSquarenessThreshold;
    return {FindSevenCubies(contours), doubtful ? ERROR_ZONE_DETECTION_ERROR : ERROR_SUCCESS};
}

void FallbackSearch::FilterContoursBasedOnAngleAndSize(Contours& contours) const
{
    std::vector<double> orientations;
    std::vector<double> sizes;
    // Contours at the border may be cut off, so they have no say in the medians. Without a whole
    // seed nothing is filtered.
    for (const CannyContour& contour : contours)
        if (IsSeed(contour) && !IsAtBorder(contour))
        {
            orientations.push_back(contour.m_fOrientation);
            sizes.push_back(contour.MeanSide());
        }
    if (sizes.empty())
        return;

    const double orientation = Median(orientations);
    const double size = Median(sizes);
    const double maxTurn = m_parameters.m_fParamAngleDeviationThreshold * std::numbers::pi / 180;
    const double sizeRatio = m_parameters.m_fParamSizeDeviationThreshold;
    // With a median size of 40 and a ratio of 0.8, the longer side may be 50 at most and the
    // shorter 32 at least. A contour that is no seed stays if it is at the border, where it may be
    // a sticker cut off.
    std::erase_if(contours, [&](const CannyContour& contour) {
        return std::abs(contour.m_fOrientation - orientation) > maxTurn || contour.LongerSide() > size / sizeRatio ||
               contour.ShorterSide() < sizeRatio * size || (!IsSeed(contour) && !IsAtBorder(contour));
    });
}

void FallbackSearch::FilterOutOverlappingContours(Contours& contours)
{
    Contours kept;
    std::vector<bool> beaten(contours.size());
    for (size_t i = 0; i < contours.size(); ++i)
    {
        // The earlier of two loses a tie in length. Once beaten, a contour beats no others: with
        // lengths 30, 50, 40 and the second overlapping both others, the second alone is kept.
        for (size_t j = i + 1; j < contours.size() && !beaten[i]; ++j)
            if (!beaten[j] && RectsOverlap(contours[i].m_minRect, contours[j].m_minRect))
                beaten[contours[i].GetLength(true) > contours[j].GetLength(true) ? j : i] = true;
        if (!beaten[i])
            kept.push_back(std::move(contours[i]));
    }
    contours = std::move(kept);
}

void FallbackSearch::Find3x3Grid(Contours& contours)
{
    std::optional<Vote> vote = VoteOnGrid(contours);
    // Each round erases one contour, and fewer than two give no vote, so the loop ends. A
    // unanimous grid stops it whatever its size.
    while (vote && !vote->unanimous && !vote->grid.IsBoundingBox3x3())
    {
        const size_t index = LeastClosedContour(contours, vote->grid);
        contours.erase(contours.begin() + static_cast<ptrdiff_t>(index));
        m_log.Log("Contour " + std::to_string(index) + " removed. Recursive call to Find3x3Grid.");
        // Erasing shifts the indices that the old grid holds, so it cannot be used again.
        vote = VoteOnGrid(contours);
    }
    if (!vote)
        return;

    if (!vote->grid.IsBoundingBox3x3())
    {
        m_log.Log("Not a 3x3 grid.");
    }
    else if (vote->grid(1, 1) == 0)
    {
        contours.push_back(PhantomCenter(contours, vote->grid));
        m_log.Log("New contour added for center square.");
    }
}

std::optional<FallbackSearch::Vote> FallbackSearch::VoteOnGrid(const Contours& contours) const
{
    std::vector<CannyContourMatrix> grids;
    for (size_t i = 0; i < contours.size(); ++i)
        if (IsSeed(contours[i]))
            grids.push_back(GridAround(contours, i));
    if (contours.size() < 2 || grids.empty())
        return std::nullopt;

    // A grid gets a vote from each seed whose grid equals it. Of A, B, A the first wins with 2 of
    // 3, which is not unanimous; a lone seed always is.
    const auto votesFor = [&](const CannyContourMatrix& grid) { return std::ranges::count(grids, grid); };
    const CannyContourMatrix& winner = *std::ranges::max_element(grids, {}, votesFor);
    return Vote{winner, votesFor(winner) == std::ssize(grids)};
}

bool FallbackSearch::IsSeed(const CannyContour& contour) const
{
    return contour.m_fSquareness > m_parameters.m_fParamSquarenessThreshold;
}

bool FallbackSearch::IsAtBorder(const CannyContour& contour) const
{
    return contour.IsAdjacentToBorder(m_layout.m_width, m_layout.m_height, m_layout.m_margin);
}

} // namespace vision
