/// The front of the face reader: one detector for each photo.
#pragma once

#include "vision/contours/detection.h"
#include "vision/detector_log.h"
#include "vision/parameters.h"
#include "vision/readings.h"
#include "vision/rgb_photo.h"

#include <span>

namespace vision {

class CannyContourDetector
{
public:
    /// Over a camera buffer. `even` is true for the first photo of a face. Throws as `RgbPhoto::FromBgra` does.
    CannyContourDetector(std::span<const uint8_t> rgbpixels, int margin, bool even);

    /// Over pixels of three bytes. Throws as `RgbPhoto::FromRgb` does.
    CannyContourDetector(int margin, bool even, std::span<const uint8_t> pixels);

    /// A missing key keeps the parameter's value.
    void LoadParameters(const ParameterMap& prm);

    /// Finds the seven stickers that the photo shows.
    Detection DetectContoursNew();

    void Log(std::string_view message) { m_log.Log(message); }
    const std::string& LogText() const { return m_log.Text(); }

    const RgbPhoto& Photo() const { return m_photo; }
    const PhotoLayout& Layout() const { return m_layout; }
    const OutlineParameters& OutlineSettings() const { return m_outlineParameters; }
    const ColorParameters& ColorSettings() const { return m_colorParameters; }

protected:
    CannyContourDetector(RgbPhoto photo, int margin, bool even);

    DetectorLog m_log;

private:
    RgbPhoto m_photo;
    PhotoLayout m_layout;
    OutlineParameters m_outlineParameters;
    ColorParameters m_colorParameters;
};

} // namespace vision
