/// The way to a neighbouring pixel or sticker.
#pragma once

namespace vision {

/// In columns to the right and rows downwards.
struct Step
{
    int dx;
    int dy;
};

constexpr Step kStepRight{1, 0};
constexpr Step kStepDown{0, 1};
constexpr Step kStepLeft{-1, 0};
constexpr Step kStepUp{0, -1};

} // namespace vision
