/*
 * Converts colours between the gray, RGB and CMYK forms for the three device spaces. Each
 * conversion reads the leading components its space uses and keeps no state, so calls may come in
 * any order. Components are limited to the range 0 to 65536 on the way in or at the end, so
 * results stay in range even for wild input. CMYK to RGB is the costly path: it blends sixteen
 * measured-out mixtures, while the others are plain arithmetic.
 */
#include "raster/color_space.h"

#include "raster/raven_math.h"

namespace raster {
namespace {

constexpr int32_t kOne = PdfFixedPoint::pdfColorComp1;

// The shares add up to 1, so white, with all three components at 65536, keeps its full level as
// gray.
constexpr double kRedShare = 0.3;
constexpr double kGreenShare = 0.59;
constexpr double kBlueShare = 0.11;

constexpr size_t kInks = 4;

/// R, G and B of each mixture of full inks. The bits of the index are C, M, Y and K, from high to low.
constexpr std::array<std::array<double, 3>, 1 << kInks> kInkMixtures{{
    {1, 1, 1},
    {0.1373, 0.1216, 0.1255},
    {1, 0.949, 0},
    {0.1098, 0.102, 0},
    {0.9255, 0, 0.549},
    {0.1412, 0, 0},
    {0.9294, 0.1098, 0.1412},
    {0.1333, 0, 0},
    {0, 0.6784, 0.9373},
    {0, 0.0588, 0.1412},
    {0, 0.651, 0.3137},
    {0, 0.0745, 0},
    {0.1804, 0.1922, 0.5725},
    {0, 0, 0.0078},
    {0.2118, 0.2119, 0.2235},
    {0, 0, 0},
}};

int32_t clip(int32_t component)
{
    return PdfFixedPoint::clip01(component);
}

// Clipping before the subtraction keeps the result within 0 to 65536 and rules out overflow.
int32_t complement(int32_t component)
{
    return kOne - clip(component);
}

// Adding 0.5 rounds to the nearest level: pure red gives 0.3 * 65536 = 19660.8 and becomes 19661.
// Negative sums end at 0 through the clip.
PdfGray roundedGray(double level)
{
    return {clip(truncateToInt(level + 0.5))};
}

// The share of the area that exactly this mixture covers if the inks fall independently. With C at
// 0.25, M at 1 and no Y or K, mixture 12 (C and M) weighs 0.25 and mixture 4 (M alone) 0.75. The
// sixteen weights add up to 1.
double weightOfMixture(const PdfColor& color, size_t mixture)
{
    double weight = 1;
    for (size_t ink = 0; ink < kInks; ++ink)
    {
        const double amount = PdfFixedPoint::colToDbl(color.c[ink]);
        // Ink 0, cyan, is bit 3 and ink 3, black, is bit 0, which must match the row order of the
        // table.
        const bool present = (mixture >> (kInks - 1 - ink)) & 1;
        weight *= present ? amount : 1 - amount;
    }
    return weight;
}

} // namespace

int32_t PdfFixedPoint::dblToCol(double x)
{
    return truncateToInt(x * pdfColorComp1);
}

PdfGray PdfDeviceGrayColorSpace::getGray(const PdfColor& color) const
{
    return {clip(color.c[0])};
}

PdfRGB PdfDeviceGrayColorSpace::getRGB(const PdfColor& color) const
{
    const int32_t level = clip(color.c[0]);
    return {level, level, level};
}

PdfCMYK PdfDeviceGrayColorSpace::getCMYK(const PdfColor& color) const
{
    return {0, 0, 0, complement(color.c[0])};
}

PdfGray PdfDeviceRGBColorSpace::getGray(const PdfColor& color) const
{
    return roundedGray(kRedShare * color.c[0] + kGreenShare * color.c[1] + kBlueShare * color.c[2]);
}

PdfRGB PdfDeviceRGBColorSpace::getRGB(const PdfColor& color) const
{
    return {clip(color.c[0]), clip(color.c[1]), clip(color.c[2])};
}

PdfCMYK PdfDeviceRGBColorSpace::getCMYK(const PdfColor& color) const
{
    const int32_t c = complement(color.c[0]);
    const int32_t m = complement(color.c[1]);
    const int32_t y = complement(color.c[2]);
    // The part common to all three inks is moved to black. RGB (49152, 32768, 16384) has the
    // complements 16384, 32768 and 49152, so the result is (0, 16384, 32768, 16384).
    const int32_t k = std::min({c, m, y});
    return {c - k, m - k, y - k, k};
}

PdfGray PdfDeviceCMYKColorSpace::getGray(const PdfColor& color) const
{
    // Computed as a double so that large components cannot overflow. Dark inks on top of black
    // make the sum negative, and the clip then yields black.
    const double paper = static_cast<double>(kOne) - color.c[3];
    return roundedGray(paper - kRedShare * color.c[0] - kGreenShare * color.c[1] - kBlueShare * color.c[2]);
}

PdfRGB PdfDeviceCMYKColorSpace::getRGB(const PdfColor& color) const
{
    const auto channel = [&](size_t index) {
        double sum = 0;
        for (size_t mixture = 0; mixture < kInkMixtures.size(); ++mixture)
            sum += weightOfMixture(color, mixture) * kInkMixtures[mixture][index];
        // Full inks select a single row: cyan alone gives row 8, whose green of 0.6784 becomes
        // 44459.
        return clip(PdfFixedPoint::dblToCol(sum));
    };
    return {channel(0), channel(1), channel(2)};
}

PdfCMYK PdfDeviceCMYKColorSpace::getCMYK(const PdfColor& color) const
{
    return {clip(color.c[0]), clip(color.c[1]), clip(color.c[2]), clip(color.c[3])};
}

} // namespace raster
