/*
 * Learns a mean hue, a mean saturation and a largest saturation for each colour of a solved cube.
 * Each call averages the squares of one face into the slot that belongs to its index. The call for
 * the last face also compares white with the other colours, so it must come after the rest.
 */
#include "app/legacy/color_training.h"

#include "vision/colors/filter.h"
#include "vision/pelkos_cube_vision.h"

#include <algorithm>

namespace app {
namespace {

using enum ColorTraining::Slot;
using vision::CFilter;

// Indexed by face, whereas the slots have an order of their own: face 0 is White, but White is the
// last slot.
constexpr std::array kSlotOfFace{White, Red, Yellow, Orange, Blue, Green};
constexpr double kWhiteSaturationAllowance = 1.1;

} // namespace

std::array<float, 3> MeasuredColor(int square, const vision::LegacyReader& rcv0, const vision::LegacyReader& rcv1)
{
    const vision::LegacyReader& reader = square == 1 || square == 7 ? rcv0 : rcv1;
    return {float(reader.m_latestRs.at(square)), float(reader.m_latestGs.at(square)),
            float(reader.m_latestBs.at(square))};
}

void ColorTraining::DoColorTraining(int PageIndex, const vision::LegacyReader& rcv0, const vision::LegacyReader& rcv1)
{
    const Slot slot = kSlotOfFace.at(PageIndex);
    double hueSum = 0;
    double saturationSum = 0;
    double largestSaturation = 0;
    for (int square = 0; square < vision::kSquareCount; ++square)
    {
        const auto [r, g, b] = MeasuredColor(square, rcv0, rcv1);
        // The hue is taken from whole channel values, the saturation below from the unrounded
        // ones.
        const int hue = CFilter::RGB2HSL({uint8_t(r), uint8_t(g), uint8_t(b)}).Hue;
        const double saturation = CFilter::RGB2Sat(r, g, b);
        // Red lies on both sides of 0.
        hueSum += slot == Red && hue > vision::kHalfTurn ? hue - vision::kFullTurn : hue;
        saturationSum += saturation;
        largestSaturation = std::max(largestSaturation, saturation);
    }

    // With a full turn of 360, red hues of 350 and 10 count as -10 and 10 and average 0 instead of
    // 180. A negative mean gets a turn added, so -10 is stored as 350.
    const double meanHue = hueSum / vision::kSquareCount;
    m_trainingHues[slot] = int32_t(meanHue < 0 ? meanHue + vision::kFullTurn : meanHue);
    m_trainingSats[slot] = saturationSum / vision::kSquareCount;
    m_trainingMaxSats[slot] = largestSaturation;
    // Any newly trained face makes the earlier comparison out of date.
    m_trainingWhiteIsLike = -1;
    if (PageIndex == vision::kFaceCount - 1)
        CompareWhiteWithColors();
}

void ColorTraining::CompareWhiteWithColors()
{
    // The five colours precede White in the enum, so an index into this span is also a slot
    // number.
    const auto colors = std::span(m_trainingHues).first(White);
    m_trainingWhiteIsLike = int32_t(vision::IndexOfNearestAngle(m_trainingHues[White], colors));
    // Halfway between the two means: 0.1 for white and 0.5 for its neighbour give 0.3.
    m_trainingWhiteSaturationThreshold = (m_trainingSats[White] + m_trainingSats[m_trainingWhiteIsLike]) / 2;
    m_trainingMaxWhiteSaturation = m_trainingSats[White] * kWhiteSaturationAllowance;
}

} // namespace app
