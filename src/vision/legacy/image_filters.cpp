/*
 * Implements the filters that change a `WorkingPicture`. Brightness and contrast fill lookup
 * tables in their constructors, and the shared `Apply` then only looks colours up. The Gaussian
 * filter works out its kernel in its own `Apply` and hands over to the convolution, while the
 * threshold and edge filters work on `m_binarypixels` and leave the colours alone. `IsValidParam`
 * is separate from `Apply`, which does not call it, so it has to be asked first.
 */
#include "vision/legacy/image_filters.h"

#include "vision/legacy/blur.h"
#include "vision/legacy/truncate.h"

#include <cmath>
#include <stdexcept>
#include <utility>

namespace vision {
namespace {

constexpr int32_t kSmallestKernel = 3;
constexpr int32_t kDefaultKernel = 7;
constexpr const char* kBadKernelSize = "Kernel size must be an odd number between 3 and 21";
constexpr double kTwoPi = 6.2831852;
constexpr double kMiddleGray = 128;

bool IsWithin(int32_t value, int32_t least, int32_t greatest)
{
    return value >= least && value <= greatest;
}

// The slope of the contrast line: 0 at -255, which makes everything middle gray, 1 at 0, which
// changes nothing, and 129.5 at 255. The divisor reaches zero at 259, outside the range that
// `IsValidParam` accepts.
double ContrastFactor(double amount)
{
    return (259 * (amount + 255)) / (255 * (259 - amount));
}

// Adds the absolute horizontal and vertical differences instead of taking the root of their
// squares. With 0 in the left column and 255 in the right, the columns differ by 4 * 255 = 1020
// and the rows by nothing. All eight neighbours are read, so the pixel must not lie on the border.
int32_t SobelStrength(const WorkingPicture& picture, int32_t x, int32_t y)
{
    const auto at = [&](int32_t dx, int32_t dy) { return picture.m_binarypixels.at(picture.IndexOf(x + dx, y + dy)); };
    const auto column = [&](int32_t dx) { return at(dx, -1) + 2 * at(dx, 0) + at(dx, 1); };
    const auto row = [&](int32_t dy) { return at(-1, dy) + 2 * at(0, dy) + at(1, dy); };
    return std::abs(column(1) - column(-1)) + std::abs(row(-1) - row(1));
}

} // namespace

bool CInPlaceFilter::Apply()
{
    for (int32_t y = 0; y < m_pJpeg.m_height; ++y)
        for (int32_t x = 0; x < m_pJpeg.m_width; ++x)
        {
            const RGB color = m_pJpeg.ColorAt(x, y);
            m_pJpeg.SetColor(x, y, {m_arrMapR[color.Red], m_arrMapG[color.Green], m_arrMapB[color.Blue]});
        }
    return true;
}

void CInPlaceFilter::FillTables(double slope, double pivot, double level)
{
    // `pivot` is a double, so the subtraction can go below zero although `value` is unsigned. For
    // contrast 128 the slope is about 2.97, and value 100 becomes 128 - 2.97 * 28, about 44.9,
    // before `Truncate`.
    for (size_t value = 0; value < m_arrMapGray.size(); ++value)
        m_arrMapGray[value] = Truncate(level + slope * (value - pivot));
    m_arrMapR = m_arrMapG = m_arrMapB = m_arrMapGray;
}

CBrightnessFilter::CBrightnessFilter(WorkingPicture& pJpeg, int32_t nParam) : CInPlaceFilter(pJpeg, nParam)
{
    FillTables(1, 0, nParam);
}

bool CBrightnessFilter::IsValidParam()
{
    return Require(IsWithin(m_nParam, -UINT8_MAX, UINT8_MAX), "Brightness parameter must be in the range [-255, 255].");
}

CContrastFilter::CContrastFilter(WorkingPicture& pJpeg, int32_t nParam) : CInPlaceFilter(pJpeg, nParam)
{
    FillTables(ContrastFactor(nParam), kMiddleGray, kMiddleGray);
}

bool CContrastFilter::IsValidParam()
{
    return Require(IsWithin(m_nParam, -UINT8_MAX, UINT8_MAX), "Contrast parameter must be in the range [-255, 255].");
}

bool CConvolutionFilter::Apply()
{
    // The callback gets the column first, while the kernel is stored by rows. `at` throws if the
    // size exceeds the array.
    Blur(m_pJpeg, m_nKernelSize, m_nKernelSize / 2,
         [this](int32_t column, int32_t row) { return m_arrKernel.at(row).at(column); });
    return true;
}

CGaussianFilter::CGaussianFilter(WorkingPicture& pJpeg, double fSigma, std::optional<int32_t> KernelSize)
    : CConvolutionFilter(pJpeg), m_fSqrSigma(fSigma * fSigma)
{
    m_nKernelSize = KernelSize.value_or(kDefaultKernel);
}

bool CGaussianFilter::Apply()
{
    // This has to come before the loops, which index the kernel unchecked and would write past its
    // end.
    if (m_nKernelSize > MAX_KERNEL_SIZE)
        throw std::out_of_range(kBadKernelSize);

    // The weights are whole multiples of the smallest one, which lies in the corner.
    const int32_t half = m_nKernelSize / 2;
    // The common factor of `Function2D` cancels out in the division. For size 3 and sigma 1 the
    // ratios before truncation are 1 in the corners, 1.65 beside the centre and 2.72 in it.
    const double corner = Function2D(half, half);
    for (int32_t row = 0; row < m_nKernelSize; ++row)
        for (int32_t column = 0; column < m_nKernelSize; ++column)
            m_arrKernel[row][column] = TruncateTo<uint16_t>(Function2D(column - half, row - half) / corner);
    return CConvolutionFilter::Apply();
}

bool CGaussianFilter::IsValidParam()
{
    // An even size has no middle pixel. Sigma is looked at only once the size has passed.
    return Require(m_nKernelSize % 2 == 1 && IsWithin(m_nKernelSize, kSmallestKernel, MAX_KERNEL_SIZE),
                   kBadKernelSize) &&
           Require(m_fSqrSigma != 0, "Sigma must be a positive number.");
}

double CGaussianFilter::Function2D(int32_t x, int32_t y) const
{
    const double squaredDistance = static_cast<double>(x) * x + static_cast<double>(y) * y;
    return std::exp(-squaredDistance / (2 * m_fSqrSigma)) / (kTwoPi * m_fSqrSigma);
}

bool CThresholdFilter::Apply()
{
    // A value equal to the threshold turns white, so a threshold of 0 leaves nothing black.
    for (uint8_t& value : m_pJpeg.m_binarypixels)
        value = value < m_nThreshold ? WorkingPicture::kBlack : WorkingPicture::kWhite;
    return true;
}

bool CThresholdFilter::IsValidParam()
{
    return Require(IsWithin(m_nThreshold, 0, UINT8_MAX), "Threshold value must be in the range [0, 255].");
}

bool CEdgeFilter::Apply()
{
    // The edges need a buffer of their own, because each pixel reads neighbours that would
    // otherwise already be overwritten.
    std::vector<uint8_t> edges(m_pJpeg.m_binarypixels.size());
    for (int32_t y = 1; y < m_pJpeg.m_height - 1; ++y)
        for (int32_t x = 1; x < m_pJpeg.m_width - 1; ++x)
            edges.at(m_pJpeg.IndexOf(x, y)) = Truncate(SobelStrength(m_pJpeg, x, y));
    m_pJpeg.m_binarypixels = std::move(edges);
    return true;
}

bool CEdgeFilter::IsValidParam()
{
    return Require(m_pJpeg.m_width >= kSmallestKernel && m_pJpeg.m_height >= kSmallestKernel,
                   "The image has to be at least 3 pixels wide (high) for the edge detection filter to be applied.");
}

} // namespace vision
