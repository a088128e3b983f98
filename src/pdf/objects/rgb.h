/// A colour as three fractions from 0 to 1.
#pragma once

#include <cstdint>

namespace pdf {

class AuxRGB
{
public:
    static constexpr int kFullByte = 255;

    AuxRGB() = default;
    AuxRGB(float red, float green, float blue) : r(red), g(green), b(blue), m_bIsSet(true) {}

    void Reset() { *this = {}; }
    void Set(const AuxRGB& other) { *this = other; }
    /// From 0xRRGGBB.
    void Set(uint32_t rgb) { *this = {Fraction(rgb >> 16), Fraction(rgb >> 8), Fraction(rgb)}; }

    // Unlike Set, these read the layout 0xBBGGRR.
    static uint8_t GetRValue(uint64_t bgr) { return static_cast<uint8_t>(bgr); }
    static uint8_t GetGValue(uint64_t bgr) { return static_cast<uint8_t>(bgr >> 8); }
    static uint8_t GetBValue(uint64_t bgr) { return static_cast<uint8_t>(bgr >> 16); }

    float r = 0;
    float g = 0;
    float b = 0;
    bool m_bIsSet = false;

private:
    static float Fraction(uint32_t lowByte) { return static_cast<float>(lowByte & kFullByte) / kFullByte; }
};

} // namespace pdf
