/// Turning a double into an integer, whatever the double holds.
#pragma once

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <limits>

namespace vision {

/// Truncates toward zero and stops at the ends of the integer's range. Not-a-number gives 0.
template <typename Integer>
Integer TruncateTo(double value)
{
    using Limits = std::numeric_limits<Integer>;
    return std::isnan(value) ? 0 : static_cast<Integer>(std::clamp<double>(value, Limits::min(), Limits::max()));
}

} // namespace vision
