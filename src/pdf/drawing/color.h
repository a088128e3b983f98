/// A colour in any colour space, and the operators that select it.
#pragma once

#include <array>
#include <cstdint>
#include <string>

namespace pdf {

class PdfParam;

class AuxColor
{
public:
    static constexpr size_t MAX_COLOR_COMPONENTS = 10;

    /// From 0xRRGGBB.
    void Set(uint64_t rgb);
    void Set(const AuxColor& other) { *this = other; }
    /// From the parameters "Colorspace" and "c1", "c2", ...
    void Set(const PdfParam& param);

    /// The first three components as 0xRRGGBB, whatever the colour space.
    uint64_t GetRGB() const;
    /// The operators that make this the fill or the stroke colour; empty while it is not set.
    std::string GetScript(bool fill) const;

    std::array<double, MAX_COLOR_COMPONENTS> m_cc{};
    size_t m_nCCNum = 0;    ///< How many components are in use.
    int32_t m_nCSIndex = 0; ///< 0 is RGB, 1 CMYK, 2 gray; from 3 on the named spaces "Cs0", "Cs1", ...
    bool m_bIsSet = false;

private:
    void ReadComponents(const PdfParam& param);
};

} // namespace pdf
