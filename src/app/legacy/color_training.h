/// The colour parameters of the zone and Hough readers, learnt face by face from a solved cube.
#pragma once

#include <array>
#include <cstdint>

namespace vision {
class LegacyReader;
}

namespace app {

/// The red, green and blue that the Hough reader measured for a square, from the photo in which no gripper hides it.
std::array<float, 3> MeasuredColor(int square, const vision::LegacyReader& rcv0, const vision::LegacyReader& rcv1);

/// The cube goes in with white towards the camera and red on top.
struct ColorTraining
{
    enum Slot
    {
        Red,
        Orange,
        Yellow,
        Green,
        Blue,
        White,
        SlotCount
    };

    /// Trains the colour of one face. The last face also settles the three values for white.
    void DoColorTraining(int PageIndex, const vision::LegacyReader& rcv0, const vision::LegacyReader& rcv1);

    std::array<int32_t, SlotCount> m_trainingHues{};
    std::array<double, SlotCount> m_trainingSats{};
    std::array<double, SlotCount> m_trainingMaxSats{};
    int32_t m_trainingWhiteIsLike = -1; ///< The slot whose hue is nearest to white's.
    double m_trainingWhiteSaturationThreshold = 0;
    double m_trainingMaxWhiteSaturation = 0;

private:
    void CompareWhiteWithColors();
};

} // namespace app
