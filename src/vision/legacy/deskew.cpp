/*
 * Straightens a picture by the mean tilt of the lines in its middle. A second reader thresholds
 * the cropped middle, clears small areas and builds the Hough map, in that order, and the tilt
 * found there turns the whole picture.
 */
#include "vision/legacy/image_rotator.h"
#include "vision/legacy/legacy_reader.h"

#include <algorithm>
#include <cmath>

namespace vision {
namespace {

constexpr size_t kLinesConsulted = 10;
constexpr double kGreatestTilt = 30;

/// In degrees clockwise, of the first few lines; nothing when none of them is near upright or level.
std::optional<double> MeanTilt(std::span<const HoughBucket> lines)
{
    double sum = 0;
    int count = 0;
    // Lines that are skipped below still use up one of the ten places.
    for (const HoughBucket& line : lines.first(std::min(kLinesConsulted, lines.size())))
    {
        // A level line has a theta of 90, so its tilt is the difference from that. A level line at
        // 95 and an upright one at 3 tilt by 5 and 3, which makes a mean of 4.
        const double tilt = line.m_bHorizontal ? line.m_theta - kRightAngle : line.m_theta;
        if (line.m_rho != 0 && std::abs(tilt) <= kGreatestTilt)
        {
            sum += tilt;
            ++count;
        }
    }
    return count > 0 ? std::optional(sum / count) : std::nullopt;
}

} // namespace

void LegacyReader::Deskew(const ParameterMap& parameters, int32_t width, int32_t height)
{
    if (m_nDeskew == 0)
        return;

    // For 640 by 480 pixels this is the 320 by 240 box at (160, 120).
    const HoughRect box{m_width / 4, m_height / 4, m_width / 2, m_height / 2};
    LegacyReader middle(Crop(box).m_rgbpixels, box.m_width, box.m_height);
    middle.LoadParameters(parameters);
    middle.ApplyThreshAndSobel(m_adaptiveThreshold, m_adaptiveDistance);
    middle.RemoveSmallAreas(m_smallAreaThresold);
    middle.BuildHoughMap(false);

    const std::optional<double> tilt = MeanTilt(middle.m_bucketlist);
    if (tilt && std::abs(*tilt) >= m_HoughAngleDeviationFromHorizOrVertical)
        ImageRotator::RotateImage2(m_rgbpixels, width, height, *tilt);
}

} // namespace vision
