/// The two photos of a face, from the simulated camera.
#pragma once

#include "sim/world/painter.h"
#include "sim/world/random.h"
#include "vision/readings.h"

#include <string>
#include <string_view>

namespace vision {

struct FacePhotos
{
    PhotoBuffer even;
    PhotoBuffer odd;
};

/// `colors` as `sim::PaintFace` takes them. The two photos share the conditions but not the noise.
inline FacePhotos Photograph(std::string_view colors, sim::Conditions conditions = {},
                             const sim::CameraSetup& setup = {})
{
    PhotoBuffer even = sim::PaintFace(colors, sim::kEvenPhoto, conditions, setup);
    ++conditions.noiseSeed;
    return {std::move(even), sim::PaintFace(colors, sim::kOddPhoto, conditions, setup)};
}

/// Any nine colour letters.
inline std::string RandomFace(uint64_t seed)
{
    constexpr std::string_view kLetters = "WROYGB";
    sim::Random random(~seed);
    std::string colors(kSquareCount, ' ');
    for (char& letter : colors)
        letter = kLetters[random.Below(kLetters.size())];
    return colors;
}

} // namespace vision
