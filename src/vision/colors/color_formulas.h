/// An sRGB colour in CIE XYZ and L*a*b*, where distance means how different two colours look.
#pragma once

#include <cstdint>

namespace vision {

struct ColorFormulas
{
    /// The channels run from 0 to 255.
    ColorFormulas(int32_t R, int32_t G, int32_t B) { RGBtoLAB(R, G, B); }

    void RGBtoLAB(int32_t R, int32_t G, int32_t B);
    void RGBtoXYZ(int32_t RVal, int32_t GVal, int32_t BVal);
    void XYZtoLAB();

    /// The CIE76 colour difference.
    double CompareToDouble(const ColorFormulas& oComparisionColor) const;
    static double DoFullCompareDouble(int32_t R1, int32_t G1, int32_t B1, int32_t R2, int32_t G2, int32_t B2);

    /// The same, rounded with halves to even.
    int32_t CompareTo(const ColorFormulas& oComparisionColor) const;
    static int32_t DoFullCompare(int32_t R1, int32_t G1, int32_t B1, int32_t R2, int32_t G2, int32_t B2);

    double X = 0;
    double Y = 0;
    double Z = 0;
    double CieL = 0;
    double CieA = 0;
    double CieB = 0;
};

} // namespace vision
