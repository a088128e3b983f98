/// Fixed-point colour values and the three device colour spaces that give them a meaning.
#pragma once

#include <algorithm>
#include <array>
#include <cstdint>
#include <memory>

namespace raster {

/// Colour components have 16 fraction bits.
struct PdfFixedPoint
{
    // The size of the array in each PdfColor. The device spaces use only the first 1, 3 or 4
    // entries.
    static constexpr int ColorMaxComps = 32;
    // The value of 1.0. It needs 17 bits, so a full component does not fit in a uint16_t.
    static constexpr int32_t pdfColorComp1 = 65536;

    static double colToDbl(int32_t x) { return static_cast<double>(x) / pdfColorComp1; }
    // Does not limit its result; the CMYK conversion clips it afterwards.
    static int32_t dblToCol(double x);
    // Rounds to the nearest byte: 32768 gives 128 and 65536 gives 255. The argument must already
    // lie within 0 to 65536, since the cast would wrap larger results. The product is formed in 64
    // bits because 255 times a large int32_t overflows.
    static uint8_t colToByte(int32_t x) { return static_cast<uint8_t>((int64_t{x} * 255 + pdfColorComp1 / 2) >> 16); }
    static int32_t clip01(int32_t x) { return std::clamp(x, 0, pdfColorComp1); }
    static double clip01(double x) { return std::clamp(x, 0.0, 1.0); }
};

// Raw components that mean nothing without a colour space. Entries a space does not use stay 0.
struct PdfColor
{
    std::array<int32_t, PdfFixedPoint::ColorMaxComps> c{};
};

// Light, not ink: 0 is black and 65536 is white.
struct PdfGray
{
    int32_t g = 0;

    friend bool operator==(const PdfGray&, const PdfGray&) = default;
};

struct PdfRGB
{
    int32_t r = 0;
    int32_t g = 0;
    int32_t b = 0;

    friend bool operator==(const PdfRGB&, const PdfRGB&) = default;
};

// Amounts of ink, so the scale runs against gray and RGB: the default, all zeros, is white paper.
struct PdfCMYK
{
    int32_t c = 0;
    int32_t m = 0;
    int32_t y = 0;
    int32_t k = 0;

    friend bool operator==(const PdfCMYK&, const PdfCMYK&) = default;
};

enum class enumColorSpaceMode
{
    csDeviceGray,
    csCalGray,
    csDeviceRGB,
    csCalRGB,
    csDeviceCMYK,
    csLab,
    csICCBased,
    csIndexed,
    csSeparation,
    csDeviceN,
    csPattern
};
using enum enumColorSpaceMode;

// Callers hold spaces through this base, and copy() hands out owning pointers to it, so the
// destructor must be virtual.
class PdfColorSpaceTop
{
public:
    virtual ~PdfColorSpaceTop() = default;

    virtual enumColorSpaceMode getMode() const = 0;
    virtual PdfGray getGray(const PdfColor& color) const = 0;
    virtual PdfRGB getRGB(const PdfColor& color) const = 0;
    virtual PdfCMYK getCMYK(const PdfColor& color) const = 0;
    /// Black.
    virtual PdfColor getDefaultColor() const { return {}; }
    virtual std::unique_ptr<PdfColorSpaceTop> copy() const = 0;
    virtual int getNComps() const = 0;
};

/// What a device space can say about itself without looking at a colour.
template <typename Space, enumColorSpaceMode kMode, int kComponents>
class DeviceColorSpace : public PdfColorSpaceTop
{
public:
    enumColorSpaceMode getMode() const override { return kMode; }
    // A new object equals a copy only because device spaces have no fields. A space that gains
    // state must override this.
    std::unique_ptr<PdfColorSpaceTop> copy() const override { return std::make_unique<Space>(); }
    int getNComps() const override { return kComponents; }
};

class PdfDeviceGrayColorSpace final : public DeviceColorSpace<PdfDeviceGrayColorSpace, csDeviceGray, 1>
{
public:
    PdfGray getGray(const PdfColor& color) const override;
    PdfRGB getRGB(const PdfColor& color) const override;
    PdfCMYK getCMYK(const PdfColor& color) const override;
};

class PdfDeviceRGBColorSpace final : public DeviceColorSpace<PdfDeviceRGBColorSpace, csDeviceRGB, 3>
{
public:
    PdfGray getGray(const PdfColor& color) const override;
    PdfRGB getRGB(const PdfColor& color) const override;
    PdfCMYK getCMYK(const PdfColor& color) const override;
};

class PdfDeviceCMYKColorSpace final : public DeviceColorSpace<PdfDeviceCMYKColorSpace, csDeviceCMYK, 4>
{
public:
    PdfGray getGray(const PdfColor& color) const override;
    PdfRGB getRGB(const PdfColor& color) const override;
    PdfCMYK getCMYK(const PdfColor& color) const override;
    // Full K with no other ink.
    PdfColor getDefaultColor() const override { return {{0, 0, 0, PdfFixedPoint::pdfColorComp1}}; }
};

} // namespace raster
