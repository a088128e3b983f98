/// Small pictures for the tests of the older readers.
#pragma once

#include "vision/pelkos_cube_vision.h"

#include <optional>
#include <string>

namespace vision {

constexpr RGB Gray(uint8_t level)
{
    return {level, level, level};
}

/// A photo whose pixel (x, y) has the colour `colorAt(x, y)`.
template <typename Colors>
PhotoBuffer DrawPhoto(int width, int height, Colors colorAt)
{
    PhotoBuffer photo;
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x)
        {
            const RGB color = colorAt(x, y);
            // Four bytes a pixel in the order blue, green, red and full opacity, row after row
            // from the top.
            for (const uint8_t byte : {color.Blue, color.Green, color.Red, uint8_t{255}})
                photo.push_back(byte);
        }
    return photo;
}

template <typename Colors>
PelkosCubeVision Draw(int width, int height, Colors colorAt)
{
    return {width, height, DrawPhoto(width, height, colorAt)};
}

// Also the start for tests that paint only the black-and-white picture, which begins without
// white.
inline PelkosCubeVision Plain(int width, int height, RGB color = {})
{
    return Draw(width, height, [=](int, int) { return color; });
}

/// Paints into the black-and-white picture.
inline void Whiten(WorkingPicture& picture, HoughRect box)
{
    // The box's right and bottom edges are exclusive, so a box of height 0 paints nothing.
    for (int y = box.m_y; y < box.m_y + box.m_height; ++y)
        for (int x = box.m_x; x < box.m_x + box.m_width; ++x)
            picture.SetPixel(x, y, 255);
}

inline int WhiteCount(const WorkingPicture& picture)
{
    return static_cast<int>(std::ranges::count(picture.m_binarypixels, 255));
}

// A reading without colours becomes a word that no nine letters can equal, so tests can compare it
// like any other result.
inline std::string Letters(const std::optional<FaceColors>& colors)
{
    return colors ? std::string(colors->begin(), colors->end()) : "none";
}

/// The recognition settings of a new installation, with these changes.
inline ParameterMap FreshSettings(ParameterMap changes = {})
{
    // Inserting keeps the keys that are already there, so a change wins over the value below: with
    // HoughMapThreshold given as 0.5, the 0.4 is dropped. Keys not listed here are passed on as
    // they are.
    changes.insert({{"AdaptiveThreshold", 60},
                    {"HoughMapThreshold", 0.4},
                    {"RedHue", 0},
                    {"OrangeHue", 25},
                    {"YellowHue", 60},
                    {"GreenHue", 180},
                    {"BlueHue", 220},
                    {"WhiteIsLike", 4},
                    {"WhiteSaturation", 0.6}});
    return changes;
}

} // namespace vision
