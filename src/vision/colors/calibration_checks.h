/// Whether a self-calibrated cube is what its measured colours say, or a guess that may pass every check and be wrong.
#pragma once

#include "vision/readings.h"

#include <cmath>
#include <functional>

namespace vision {

/// How much worse, summed over its stickers, another cube may fit the colours than the cube read and still fit them
/// nearly as well: as much as one sticker whose second nearest centre lies two and a half times as far as its nearest.
/// A sticker fits a colour worse than its nearest centre by the logarithm of the ratio of their distances.
inline const double kCloseFit = std::log(2.5);

/// How many steps the search for another cube may take; each cubie placed is a step. Colours that leave more cubes
/// within the margin than the search can go through are too far from deciding, and it gives up.
constexpr int kMostSearchSteps = 100'000;

/// How a search for another cube ended.
struct OtherCubeSearch
{
    bool found = false;
    bool gaveUp = false;
    int steps = 0;
};

/// Looks for another cube as `FitsAnotherCube` does, and says how the search ended. Throws if a face is missing.
OtherCubeSearch SearchForAnotherCube(const CubeRgbs& rgbcolors, const CubeColors& colors,
                                     const std::function<bool(const CubeColors&)>& isCube);

/// Whether the measured colours fit another cube better than `colors`, or nearly as well: one that `isCube` accepts,
/// with any colours on any stickers. The scoring places cubie after cubie, and under uneven light may make a real cube
/// of colours that fit another real cube as well or better; it is then a guess that no check of the cube can catch.
/// Each sticker may take any colour, so that a sticker far from its own centre, in glare or in shade, still counts
/// for what the cube as a whole fits. Colours that leave more cubes within the margin than the search can go through
/// are too far from deciding, and count as fitting another cube. Throws if a face is missing.
bool FitsAnotherCube(const CubeRgbs& rgbcolors, const CubeColors& colors,
                     const std::function<bool(const CubeColors&)>& isCube);

} // namespace vision
