/// Finding straight lines: every white pixel votes for all the lines that pass through it.
#pragma once

#include "vision/legacy/hough_angles.h"
#include "vision/legacy/hough_bucket.h"
#include "vision/legacy/working_picture.h"

#include <array>
#include <cstdint>
#include <optional>
#include <span>
#include <vector>

namespace vision {

/// One row for each whole rho, one column for each theta from `kFirstTheta` on.
template <typename Cell>
using HoughMap = std::vector<std::array<Cell, kThetaCount>>;

/// Which cells of a map count as lines.
struct LineCriteria
{
    double votesAbove = 0;
    /// How many degrees a line may be off upright or level; any number when absent.
    std::optional<double> greatestSlant;
};

/// Only every other pixel votes, in a checkerboard.
HoughMap<int32_t> CountVotes(const WorkingPicture& picture);
int32_t MostVotes(const HoughMap<int32_t>& map);
/// The lines, most votes first.
std::vector<HoughBucket> ExtractLines(const HoughMap<int32_t>& map, const LineCriteria& criteria);

/// The heavy variant: every pixel votes, at its exact rho, and is kept in each cell it votes for.
HoughMap<HoughBucket> CollectVoters(const WorkingPicture& picture);
int32_t MostVotes(const HoughMap<HoughBucket>& map);
/// The lines, most pixels first, each with its pixels in order along it. Parallels a pixel apart become one line.
std::vector<HoughBucket> ExtractLines(const HoughMap<HoughBucket>& map, const LineCriteria& criteria);

/// The lines nearest to a point, on each of its sides.
using ClosestLines = std::array<std::optional<HoughBucket>, 4>;

enum LineSlot : size_t
{
    kLineRight,
    kLineLeft,
    kLineAbove,
    kLineBelow
};

/// Looks left and right of the point for upright lines, or above and below it for level ones. Of equally near lines
/// the first wins, and a side that has none keeps what it had.
void UpdateClosestLines(ClosestLines& closest, std::span<const HoughBucket> lines, HoughPixel point, bool upright);

} // namespace vision
