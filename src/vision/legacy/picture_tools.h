/// Two tools beside the readers: a box blur, and a test for a slanted line.
#pragma once

#include "vision/legacy/working_picture.h"

#include <cstdint>

namespace vision {

/// Each pixel becomes the mean of the square to its lower right. A `size` below 1 throws `std::invalid_argument`.
void BoxBlur(WorkingPicture& picture, int32_t size);

/// Whether the picture has white enough to tell, and the x and y of its white pixels are correlated.
bool WhiteFollowsDiagonal(const WorkingPicture& picture);

} // namespace vision
