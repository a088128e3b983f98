/// Whether a self-calibrated cube is what its measured colours say, or a guess that may pass every check and be wrong.
#pragma once

#include "vision/readings.h"

#include <cmath>
#include <functional>

namespace vision {

/// How much worse, summed over its stickers, another cube may fit the measured colours than the cube read and still
/// fit them nearly as well: as much as one sticker whose colour in the other cube lies twice as far from it as its
/// nearest centre.
inline const double kCloseFit = std::log(2.0);

/// Whether the measured colours could as well be another cube: one that `isCube` accepts and that they fit better
/// than `colors`, or within `kCloseFit` of it. Each sticker may take any colour; how well the colours fit a cube is
/// the sum over its stickers of how much worse its colour fits than the centre the sticker looks most like. To place
/// every cubie the scoring may give stickers colours that the measurement does not bear out, and its choice among
/// cubes that the colours fit about as well is a guess that no check of the cube can catch. A search through so many
/// such cubes that it gives up counts as finding one. Throws if a face is missing.
bool FitsAnotherCube(const CubeRgbs& rgbcolors, const CubeColors& colors,
                     const std::function<bool(const CubeColors&)>& isCube);

} // namespace vision
