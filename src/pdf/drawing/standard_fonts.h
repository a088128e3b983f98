/// The metrics of the fourteen fonts that every PDF viewer supplies.
#pragma once

#include <array>
#include <cstdint>
#include <span>
#include <string_view>

namespace pdf {

using FontWidths = std::array<uint16_t, 256>;

/// All measures are in 1/1000 em.
struct StandardFont
{
    std::string_view face;
    std::string_view family; ///< The regular face of the family.
    const FontWidths& widths;
    int16_t verticalExtent;
    int16_t descent;
    int16_t capHeight;
    bool symbolic; ///< It has an encoding of its own.
};

std::span<const StandardFont> StandardFonts();

} // namespace pdf
