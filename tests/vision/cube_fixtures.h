/// Whole cubes as the vision gets them, made from the simulated cube.
#pragma once

#include "sim/world/sticker_cube.h"
#include "vision/readings.h"

#include <algorithm>

namespace vision {

inline CubeColors ColorsOf(const std::array<std::string, kFaceCount>& faces)
{
    CubeColors colors;
    for (int face = 0; face < kFaceCount; ++face)
        std::ranges::copy(faces[face], colors[face].emplace().begin());
    return colors;
}

/// The letters of a faultless reading.
inline CubeColors ColorsOf(sim::StickerCube cube)
{
    return ColorsOf(cube.Tour());
}

/// What a camera might measure on a sticker of that colour.
inline uint32_t TypicalRgb(char letter)
{
    constexpr std::array<uint32_t, 6> kRgbs = {0xC8D2E6, 0xC81E1E, 0xF0781E, 0xE6DC28, 0x14AA64, 0x1E46C8};
    return kRgbs.at(std::string_view("WROYGB").find(letter));
}

inline CubeRgbs RgbsOf(const CubeColors& colors)
{
    CubeRgbs rgbs;
    for (int face = 0; face < kFaceCount; ++face)
        std::ranges::transform(colors[face].value(), rgbs[face].emplace().begin(), TypicalRgb);
    return rgbs;
}

} // namespace vision
