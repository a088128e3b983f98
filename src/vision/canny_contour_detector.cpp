#include "vision/canny_contour_detector.h"

#include "vision/contours/candidates.h"
#include "vision/contours/fallback_search.h"
#include "vision/contours/seven_stickers.h"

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

Detection CannyContourDetector::DetectContoursNew()
{
    std::vector<CannyContour> candidates = FindCandidates(m_photo, m_layout, m_outlineParameters);
    if (const auto outlines = ChooseBestSevenContours(candidates, m_layout.m_even))
        return {outlines};
    return FallbackSearch(m_layout, m_outlineParameters, m_log).Run(std::move(candidates));
}

} // namespace vision
