/*
 * Reads the nine colours of a face: the picture is prepared and thresholded, nine zones are sought
 * in it, and each zone's colour is taken from the original picture. The zones are kept in
 * m_our9zones, from which DisplayZones later draws the sampled boxes. Brightness and blur serve
 * the search alone.
 */
#include "vision/legacy/legacy_reader.h"

#include <array>
#include <chrono>
#include <utility>

namespace vision {
namespace {

using enum ZonePart;

/// A gripper may cover most of an edge sticker, so that is sampled only in the strip beside the centre.
constexpr std::array<ZonePart, kSquareCount> kSampledParts{Whole,     BottomStrip, Whole,    RightStrip, Whole,
                                                           LeftStrip, Whole,       TopStrip, Whole};

// A zone that spans 40 across and 31 down gives 35.
int32_t MeanSide(const ZoneInfo& zone)
{
    return ((zone.m_maxX - zone.m_minX) + (zone.m_maxY - zone.m_minY)) / 2;
}

} // namespace

std::optional<FaceColors> LegacyReader::DoWork(int32_t& error)
{
    if (m_brightness != 0)
        ApplyBrightness(m_brightness);
    if (m_gauss > 0)
        ApplyGauss(m_gauss, m_gaussSize);
    ApplyAdaptiveThresholding(m_adaptiveThreshold, m_adaptiveDistance);
    FindZones2(error);
    if (error != kZonesFound)
        return std::nullopt;

    // The colours are put back before sampling, so that the steps above do not tint the reading.
    m_rgbpixels = Original().m_rgbpixels;
    FaceColors colors{};
    // The zones come sorted in rows from the top, in step with kSampledParts: square 1, the middle
    // of the top row, is sampled in its bottom strip.
    for (size_t square = 0; square < colors.size(); ++square)
        colors[square] =
            ObtainPelkosCubeColor(m_our9zones[square], kSampledParts[square], MeanSide(m_our9zones[square]));
    return colors;
}

void LegacyReader::FindZones2(int32_t& error)
{
    std::vector<ZoneInfo> zones = FindNineZones(*this, error);
    // After a failed search the zones of an earlier one stay.
    if (error == kZonesFound)
        m_our9zones = std::move(zones);
}

std::optional<ZoneInfo> LegacyReader::FindCenterZone() const
{
    // The clock is the seed, so repeated calls can walk differently and find different zones.
    return FindZoneNearCenter(*this,
                              static_cast<uint32_t>(std::chrono::steady_clock::now().time_since_epoch().count()));
}

void LegacyReader::DrawRect(const ZoneInfo& zi, ZonePart part, int32_t centersize)
{
    DrawSampleBox(*this, SampleBox(*this, zi, part, centersize), zi);
}

std::vector<uint8_t> LegacyReader::DisplayZones()
{
    for (size_t square = 0; square < m_our9zones.size(); ++square)
        DrawRect(m_our9zones[square], kSampledParts.at(square), MeanSide(m_our9zones[square]));
    // Hands out the picture with the drawings and puts the original colours back in the same step.
    return std::exchange(m_rgbpixels, Original().m_rgbpixels);
}

} // namespace vision
