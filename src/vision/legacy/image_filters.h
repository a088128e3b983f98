/// The picture filters. Each changes its picture in place.
#pragma once

#include "vision/colors/filter.h"
#include "vision/legacy/working_picture.h"

#include <array>
#include <cstdint>
#include <optional>

namespace vision {

/// Maps every colour byte through its channel's table.
class CInPlaceFilter : public CFilter
{
public:
    using CFilter::CFilter;

    bool Apply() override;

protected:
    using Table = std::array<uint8_t, UINT8_MAX + 1>;

    /// Fills all tables with `slope` * (value - `pivot`) + `level`.
    void FillTables(double slope, double pivot, double level);

    Table m_arrMapGray{};
    Table m_arrMapR{};
    Table m_arrMapG{};
    Table m_arrMapB{};
};

class CBrightnessFilter : public CInPlaceFilter
{
public:
    CBrightnessFilter(WorkingPicture& pJpeg, int32_t nParam);

    bool IsValidParam() override;
};

class CContrastFilter : public CInPlaceFilter
{
public:
    CContrastFilter(WorkingPicture& pJpeg, int32_t nParam);

    bool IsValidParam() override;
};

/// At the picture's borders only the part of the kernel that lies inside counts.
class CConvolutionFilter : public CInPlaceFilter
{
public:
    static constexpr int32_t MAX_KERNEL_SIZE = 21;

    explicit CConvolutionFilter(WorkingPicture& pJpeg) : CInPlaceFilter(pJpeg) {}

    bool Apply() override;
    bool IsValidParam() override { return true; }

protected:
    std::array<std::array<int32_t, MAX_KERNEL_SIZE>, MAX_KERNEL_SIZE> m_arrKernel{};
    int32_t m_nKernelSize = 0;
};

class CGaussianFilter : public CConvolutionFilter
{
public:
    CGaussianFilter(WorkingPicture& pJpeg, double fSigma, std::optional<int32_t> KernelSize);

    /// A kernel above `MAX_KERNEL_SIZE` throws `std::out_of_range`. A sigma of 0 turns the picture black.
    bool Apply() override;
    bool IsValidParam() override;

    double Function2D(int32_t x, int32_t y) const;

private:
    double m_fSqrSigma;
};

/// The filters of the picture with one byte a pixel.
class CGrayscaleFilter : public CFilter
{
public:
    explicit CGrayscaleFilter(WorkingPicture& pJpeg) : CFilter(pJpeg) {}

    bool Apply() override { return true; }
    bool IsValidParam() override { return true; }
};

class CThresholdFilter : public CGrayscaleFilter
{
public:
    CThresholdFilter(WorkingPicture& pJpeg, int32_t nThreshold) : CGrayscaleFilter(pJpeg), m_nThreshold(nThreshold) {}

    bool Apply() override;
    bool IsValidParam() override;

private:
    int32_t m_nThreshold;
};

/// Sobel's edges. The outermost rows and columns turn black.
class CEdgeFilter : public CGrayscaleFilter
{
public:
    using CGrayscaleFilter::CGrayscaleFilter;

    bool Apply() override;
    bool IsValidParam() override;
};

} // namespace vision
