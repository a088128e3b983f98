/// An sRGB colour in CIE XYZ and L*a*b*, where distance means how different two colours look.
#pragma once

namespace vision {

struct ColorFormulas
{
    /// The channels run from 0 to 255.
    ColorFormulas(int R, int G, int B) { RGBtoLAB(R, G, B); }

    void RGBtoLAB(int R, int G, int B);
    void RGBtoXYZ(int RVal, int GVal, int BVal);
    void XYZtoLAB();

    /// The CIE76 colour difference.
    double CompareToDouble(const ColorFormulas& oComparisionColor) const;
    static double DoFullCompareDouble(int R1, int G1, int B1, int R2, int G2, int B2);

    /// The same, rounded with halves to even.
    int CompareTo(const ColorFormulas& oComparisionColor) const;
    static int DoFullCompare(int R1, int G1, int B1, int R2, int G2, int B2);

    double X = 0;
    double Y = 0;
    double Z = 0;
    double CieL = 0;
    double CieA = 0;
    double CieB = 0;
};

} // namespace vision
