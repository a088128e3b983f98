/// Steps from one sticker to where its neighbours must be.
#pragma once

#include "vision/contours/canny_contour.h"
#include "vision/geometry/step.h"

#include <array>

namespace vision {

/// Through the 24 cells around a sticker, in a spiral. The first eight steps visit its neighbours: right, down right,
/// down, down left, left, up left, up, up right.
constexpr std::array kSpiralWalk{
    kStepRight, kStepDown, kStepLeft, kStepLeft, kStepUp,    kStepUp,    kStepRight, kStepRight,
    kStepRight, kStepDown, kStepDown, kStepDown, kStepLeft,  kStepLeft,  kStepLeft,  kStepLeft,
    kStepUp,    kStepUp,   kStepUp,   kStepUp,   kStepRight, kStepRight, kStepRight, kStepRight,
};
constexpr size_t kRingSteps = 8;

/// `rect` moved by one step in the grid that the size and orientation of `sticker` imply.
inline Quadrilateral Stepped(Quadrilateral rect, const CannyContour& sticker, Step step)
{
    constexpr double kCubieMillimetres = 19.6;
    constexpr double kStickerMillimetres = 15.6;
    const double pitch = sticker.MeanSide() * kCubieMillimetres / kStickerMillimetres;
    Vector2d::MoveRect(rect, pitch, sticker.m_fOrientation, step.dx, step.dy);
    return rect;
}

} // namespace vision
