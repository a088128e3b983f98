/// The blend modes of a page and their names.
#pragma once

#include <array>
#include <string_view>

namespace raster {

enum class enumBlendMode
{
    bmBlendNormal,
    bmBlendMultiply,
    bmBlendScreen,
    bmBlendOverlay,
    bmBlendDarken,
    bmBlendLighten,
    bmBlendColorDodge,
    bmBlendColorBurn,
    bmBlendHardLight,
    bmBlendSoftLight,
    bmBlendDifference,
    bmBlendExclusion,
    bmBlendHue,
    bmBlendSaturation,
    bmBlendColor,
    bmBlendLuminosity
};
using enum enumBlendMode;

struct PdfBlendModeInfo
{
    std::string_view name;
    enumBlendMode mode;
};

inline constexpr std::array<PdfBlendModeInfo, 17> BlendModeNames{{
    {"Normal", bmBlendNormal},
    {"Compatible", bmBlendNormal},
    {"Multiply", bmBlendMultiply},
    {"Screen", bmBlendScreen},
    {"Overlay", bmBlendOverlay},
    {"Darken", bmBlendDarken},
    {"Lighten", bmBlendLighten},
    {"ColorDodge", bmBlendColorDodge},
    {"ColorBurn", bmBlendColorBurn},
    {"HardLight", bmBlendHardLight},
    {"SoftLight", bmBlendSoftLight},
    {"Difference", bmBlendDifference},
    {"Exclusion", bmBlendExclusion},
    {"Hue", bmBlendHue},
    {"Saturation", bmBlendSaturation},
    {"Color", bmBlendColor},
    {"Luminosity", bmBlendLuminosity},
}};

} // namespace raster
