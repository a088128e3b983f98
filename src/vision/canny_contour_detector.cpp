#include "vision/canny_contour_detector.h"

namespace vision {

CannyContourDetector::CannyContourDetector(std::span<const uint8_t> rgbpixels, int margin, bool even)
    : CannyContourDetector(RgbPhoto::FromBgra(rgbpixels), margin, even)
{}

CannyContourDetector::CannyContourDetector(int margin, bool even, std::span<const uint8_t> pixels)
    : CannyContourDetector(RgbPhoto::FromRgb(pixels), margin, even)
{}

CannyContourDetector::CannyContourDetector(RgbPhoto photo, int margin, bool even)
    : m_log(even), m_photo(std::move(photo)), m_layout{m_photo.m_width, m_photo.m_height, margin, even}
{}

void CannyContourDetector::LoadParameters(const ParameterMap& prm)
{
    m_outlineParameters.Load(prm);
    m_colorParameters.Load(prm);
}

} // namespace vision
