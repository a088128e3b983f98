/// The connected white regions of a black-and-white picture.
#pragma once

#include "vision/legacy/working_picture.h"

#include <array>
#include <cstdint>
#include <span>
#include <vector>

namespace vision {

/// A pixel, or the step from one pixel to another.
struct _Point
{
    int32_t x = 0;
    int32_t y = 0;
};

/// The steps to a pixel's neighbours, in the order in which they are visited.
struct Neighborhoods
{
    static constexpr std::array<_Point, 4> shift{{{1, 0}, {0, 1}, {-1, 0}, {0, -1}}};
    static constexpr std::array<_Point, 8> shift8{
        {{1, 0}, {0, 1}, {-1, 0}, {0, -1}, {1, 1}, {1, -1}, {-1, 1}, {-1, -1}}};
};

/// Pixels in the order in which a breadth-first fill reaches them.
using Region = std::vector<_Point>;

/// Blackens `start` and all white that is connected to it, and returns those pixels.
Region TakeRegion(WorkingPicture& picture, _Point start, std::span<const _Point> steps);

/// All regions, in the reading order of their first pixels.
std::vector<Region> FindRegions(WorkingPicture picture, std::span<const _Point> steps);

/// Blackens every region of fewer than `minimumSize` pixels. Pixels that touch at a corner count as connected.
void RemoveSmallRegions(WorkingPicture& picture, int32_t minimumSize);

} // namespace vision
