/// Whether a self-calibrated cube is what its measured colours say, or a guess that may pass every check and be wrong.
#pragma once

#include "vision/readings.h"

#include <cmath>
#include <functional>

namespace vision {

/// The most stickers that a cube may have been corrected on, away from the centre they look most like, and still be
/// trusted. Each correction leans on the other stickers of its cubie; where many stickers are in doubt, a set of wrong
/// corrections that still makes a cube becomes likely, even where no other cube fits the colours as well: glare can
/// wash a red until it looks more like white and orange than like red.
constexpr int kMostCorrections = 3;

/// Whether the measured colours speak for these: every sticker has the colour of one of the two centres that it looks
/// most like, and no more than `kMostCorrections` have other than the nearest. To place every cubie, the scoring may
/// give stickers colours that the measurement does not bear out; a cube made whole so is a guess, and may be a wrong
/// one that passes every check. Throws if a face is missing.
bool FitsMeasuredColors(const CubeRgbs& rgbcolors, const CubeColors& colors);

/// How much worse than the nearest centre's a colour may fit a sticker and still be in doubt: the logarithm of the
/// ratio of their distances, here 1.5.
inline const double kDoubtfulMisfit = std::log(1.5);

/// How much worse, summed over its stickers, another cube may fit the colours than the cube read and still fit them
/// nearly as well: as much as one sticker whose second nearest centre lies 1.25 times as far as its nearest.
inline const double kCloseFit = std::log(1.25);

/// Whether the measured colours fit another cube nearly as well as they fit `colors`: one that `isCube` accepts, in
/// which each sticker keeps its colour or takes that of a centre it is in doubt between. Where doubtful colours could
/// be exchanged among cubies so that each is still a real one, the scoring's choice is a guess that no check of the
/// cube can catch; a search through so many such cubes that it gives up counts as finding one. Throws if a face is
/// missing.
bool FitsAnotherCube(const CubeRgbs& rgbcolors, const CubeColors& colors,
                     const std::function<bool(const CubeColors&)>& isCube);

/// Whether a self-calibrated cube may be turned: the measured colours speak for it, and fit no other cube nearly as
/// well. Throws if a face is missing.
bool TrustsCalibratedCube(const CubeRgbs& rgbcolors, const CubeColors& colors,
                          const std::function<bool(const CubeColors&)>& isCube);

} // namespace vision
