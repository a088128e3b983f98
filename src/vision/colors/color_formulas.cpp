/*
 * Converts an sRGB colour to XYZ and from there to L*a*b*, and compares two colours by their
 * distance in the latter. The steps share the fields of the object: `XYZtoLAB` reads what
 * `RGBtoXYZ` stored, so after `RGBtoXYZ` alone the L*a*b* fields still belong to the colour
 * before.
 */
#include "vision/colors/color_formulas.h"

#include <cmath>

namespace vision {
namespace {

// Daylight (D65) white.
constexpr double kWhiteX = 95.047;
constexpr double kWhiteY = 100.0;
constexpr double kWhiteZ = 108.883;

/// Undoes the gamma of sRGB; the result runs from 0 to 100.
double LinearLight(int channel)
{
    // Dark channels lie on a straight line, the others on a power curve: 10 is 0.039 of full scale
    // and gives about 0.30, while 255 gives 100.
    const double c = channel / 255.0;
    return (c > 0.04045 ? std::pow((c + 0.055) / 1.055, 2.4) : c / 12.92) * 100;
}

double LabCurve(double t)
{
    // A straight line replaces the cube root near 0, where the root grows too steeply; at 0.008856
    // both give about 0.207.
    return t > 0.008856 ? std::pow(t, 1.0 / 3) : 7.787 * t + 16.0 / 116;
}

} // namespace

void ColorFormulas::RGBtoLAB(int R, int G, int B)
{
    RGBtoXYZ(R, G, B);
    XYZtoLAB();
}

void ColorFormulas::RGBtoXYZ(int RVal, int GVal, int BVal)
{
    const double r = LinearLight(RVal);
    const double g = LinearLight(GVal);
    const double b = LinearLight(BVal);
    // Each row adds up to nearly the white point, so that 255, 255, 255 ends with an L of 100 and
    // with a and b close to 0.
    X = 0.4124 * r + 0.3576 * g + 0.1805 * b;
    Y = 0.2126 * r + 0.7152 * g + 0.0722 * b;
    Z = 0.0193 * r + 0.1192 * g + 0.9505 * b;
}

void ColorFormulas::XYZtoLAB()
{
    const double x = LabCurve(X / kWhiteX);
    const double y = LabCurve(Y / kWhiteY);
    const double z = LabCurve(Z / kWhiteZ);
    CieL = 116 * y - 16;
    CieA = 500 * (x - y);
    CieB = 200 * (y - z);
}

double ColorFormulas::CompareToDouble(const ColorFormulas& oComparisionColor) const
{
    const double dL = CieL - oComparisionColor.CieL;
    const double dA = CieA - oComparisionColor.CieA;
    const double dB = CieB - oComparisionColor.CieB;
    return std::sqrt(dL * dL + dA * dA + dB * dB);
}

double ColorFormulas::DoFullCompareDouble(int R1, int G1, int B1, int R2, int G2, int B2)
{
    return ColorFormulas(R1, G1, B1).CompareToDouble({R2, G2, B2});
}

int ColorFormulas::CompareTo(const ColorFormulas& oComparisionColor) const
{
    // `lrint` follows the current rounding mode; in the default one 2.5 gives 2 and 3.5 gives 4.
    return static_cast<int>(std::lrint(CompareToDouble(oComparisionColor)));
}

int ColorFormulas::DoFullCompare(int R1, int G1, int B1, int R2, int G2, int B2)
{
    return ColorFormulas(R1, G1, B1).CompareTo({R2, G2, B2});
}

} // namespace vision
