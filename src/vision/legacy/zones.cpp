/*
 * Turns the white regions of a picture into zones and picks the nine that make up a cube face.
 * Regions are summarised, sorted by size, judged, cut to nine and then put in order row by row.
 * FindZoneNearCenter goes another way: it wanders from the middle until it meets a pixel that is
 * not black, and fills from there.
 */
#include "vision/legacy/zones.h"

#include "vision/legacy/regions.h"
#include "vision/readings.h"

#include <algorithm>
#include <functional>
#include <random>

namespace vision {
namespace {

constexpr int kZonesPerRow = 3;
constexpr int kLongestWalk = 100;

ZoneInfo ZoneOf(const Region& region, int32_t id, int32_t pictureWidth)
{
    ZoneInfo zone(id);
    for (const auto [x, y] : region)
        zone.SetXY(x, y, y * pictureWidth + x);
    return zone;
}

std::vector<ZoneInfo> ZonesLargestFirst(const WorkingPicture& picture)
{
    std::vector<ZoneInfo> zones;
    // Only pixels that share a side are joined here, so stickers that touch at a corner stay
    // apart.
    for (const Region& region : FindRegions(picture, Neighborhoods::shift))
        zones.push_back(ZoneOf(region, static_cast<int32_t>(zones.size()), picture.m_width).Summary());
    // A stable sort keeps zones of equal size in reading order, so the choice of nine is
    // repeatable.
    std::ranges::stable_sort(zones, std::greater{}, &ZoneInfo::m_size);
    return zones;
}

int32_t JudgeZones(const std::vector<ZoneInfo>& largestFirst)
{
    if (largestFirst.size() < kSquareCount)
        return kTooFewZones;
    // The tenth zone is a rival when it exceeds half of the ninth: beside 400 pixels, 200 pass and
    // 201 make the result ambiguous.
    const bool hasRival = largestFirst.size() > kSquareCount &&
                          largestFirst[kSquareCount].m_size > largestFirst[kSquareCount - 1].m_size / 2;
    return hasRival ? kAmbiguousZones : kZonesFound;
}

} // namespace

ZoneInfo::ZoneInfo(const HoughRect& rect)
    : m_minX(rect.m_x), m_minY(rect.m_y), m_maxX(rect.m_x + rect.m_width), m_maxY(rect.m_y + rect.m_height)
{}

void ZoneInfo::SetXY(int32_t x, int32_t y)
{
    m_totalX += x;
    m_totalY += y;
    m_minX = std::min(m_minX, x);
    m_minY = std::min(m_minY, y);
    m_maxX = std::max(m_maxX, x);
    m_maxY = std::max(m_maxY, y);
}

void ZoneInfo::SetXY(int32_t x, int32_t y, int32_t xytimeswidth)
{
    SetXY(x, y);
    m_pixels.push_back(xytimeswidth);
}

ZoneInfo ZoneInfo::Summary() const
{
    ZoneInfo summary(HoughRect{m_minX, m_minY, m_maxX - m_minX, m_maxY - m_minY});
    summary.m_id = m_id;
    summary.m_size = static_cast<int32_t>(m_pixels.size());
    // In a summary the totals become means: 300 over 10 pixels gives 30. An empty zone is divided
    // by 1 instead of 0.
    summary.m_totalX = m_totalX / std::max(summary.m_size, 1);
    summary.m_totalY = m_totalY / std::max(summary.m_size, 1);
    return summary;
}

std::vector<ZoneInfo> FindNineZones(const WorkingPicture& picture, int32_t& error)
{
    std::vector<ZoneInfo> zones = ZonesLargestFirst(picture);
    error = JudgeZones(zones);
    if (error != kZonesFound)
        return {};

    zones.erase(zones.begin() + kSquareCount, zones.end());
    // m_totalY is the mean here, as these are summaries, so the first three zones form the top
    // row.
    std::ranges::stable_sort(zones, {}, &ZoneInfo::m_totalY);
    // The steps of three meet the end exactly because nine zones are left.
    for (auto row = zones.begin(); row != zones.end(); row += kZonesPerRow)
        std::stable_sort(row, row + kZonesPerRow, ZoneInfoComparer{});
    return zones;
}

// The fill blackens what it takes, hence the copy. The zone is not summarised: its totals are
// still sums, and it has its pixel list.
std::optional<ZoneInfo> FindZoneNearCenter(WorkingPicture picture, uint32_t seed)
{
    std::minstd_rand random(seed);
    const auto stagger = [&](int32_t position, int32_t limit) {
        // The remainder 0, 1 or 2 becomes a step of -1, 0 or 1, and the clamp holds the walk
        // inside the picture.
        return std::clamp(position + static_cast<int32_t>(random() % 3) - 1, 0, limit - 1);
    };

    _Point at{picture.m_width / 2, picture.m_height / 2};
    for (int step = 0; step < kLongestWalk; ++step)
    {
        // A grey start is accepted too, though the fill spreads only to white. In a picture
        // without pixels, IndexOf throws.
        if (picture.m_binarypixels.at(picture.IndexOf(at.x, at.y)) != WorkingPicture::kBlack)
            return ZoneOf(TakeRegion(picture, at, Neighborhoods::shift), 0, picture.m_width);
        // Braces evaluate x before y, so one seed always gives the same walk.
        at = {stagger(at.x, picture.m_width), stagger(at.y, picture.m_height)};
    }
    return std::nullopt;
}

} // namespace vision
