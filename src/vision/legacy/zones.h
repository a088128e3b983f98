/// Zones: the white regions that are taken for stickers.
#pragma once

#include "vision/legacy/working_picture.h"

#include <cstdint>
#include <optional>
#include <vector>

namespace vision {

/// The zone reader's results. They are plain numbers, not `PelkosCubeErrors`.
constexpr int32_t kZonesFound = 0;
constexpr int32_t kTooFewZones = 1;
constexpr int32_t kAmbiguousZones = 2;

struct ZoneInfo
{
    static constexpr int32_t kBeyondAnyPicture = 100000;

    explicit ZoneInfo(int32_t id) : m_id(id) {}
    explicit ZoneInfo(const HoughRect& rect);

    /// Adds a pixel to the totals and to the bounding box.
    void SetXY(int32_t x, int32_t y);
    /// Also lists the pixel by its index.
    void SetXY(int32_t x, int32_t y, int32_t xytimeswidth);

    /// A copy that has the size in place of the pixel list, and the centroid in place of the totals.
    ZoneInfo Summary() const;

    int32_t m_minX = kBeyondAnyPicture;
    int32_t m_minY = kBeyondAnyPicture;
    int32_t m_maxX = 0;
    int32_t m_maxY = 0;
    int32_t m_id = 0;
    int32_t m_size = 0;
    int64_t m_totalX = 0;
    int64_t m_totalY = 0;
    int32_t m_medianR = 0;
    int32_t m_medianG = 0;
    int32_t m_medianB = 0;
    std::vector<int32_t> m_pixels;
};

/// Orders zones from left to right.
struct ZoneInfoComparer
{
    bool operator()(const ZoneInfo& a, const ZoneInfo& b) const { return a.m_totalX < b.m_totalX; }
};

/// The summaries of the nine largest zones in reading order, or none and the reason in `error`.
std::vector<ZoneInfo> FindNineZones(const WorkingPicture& picture, int32_t& error);

/// The first zone met on a short random walk from the picture's centre.
std::optional<ZoneInfo> FindZoneNearCenter(WorkingPicture picture, uint32_t seed);

} // namespace vision
