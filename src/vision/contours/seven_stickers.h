/// Chooses the seven candidates that lie most like the stickers of a face.
#pragma once

#include "vision/contours/canny_contour.h"
#include "vision/contours/detection.h"

#include <optional>
#include <span>

namespace vision {

/// Of all sets that form the photo's pattern, an I in the even photo and an H in the odd one, the set whose edges line
/// up best and whose sizes agree best. The first of equally good ones wins.
std::optional<StickerOutlines> ChooseBestSevenContours(std::span<const CannyContour> contours, bool even);

} // namespace vision
