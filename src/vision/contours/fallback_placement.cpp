// The second half of the fallback search: the centre sticker, and the six others placed around it.
#include "vision/contours/fallback_search.h"
#include "vision/contours/grid_walk.h"
#include "vision/geometry/polygon_intersection.h"

#include <algorithm>

namespace vision {
namespace {

using Contours = FallbackSearch::Contours;

/// Which outline each neighbour of the centre becomes, in the order of the ring.
constexpr size_t kHidden = 0;
// Indexed by ring place, which runs right, lower right, below, lower left, left, upper left,
// above, upper right. Slot 0 belongs to the centre, which is no part of the ring, so it can stand
// for a hidden place. Place 1 of an even photo is square 8, whose outline has index 6.
constexpr std::array<size_t, kRingSteps> kEvenSlots{kHidden, 6, 5, 4, kHidden, 1, 2, 3};
constexpr std::array<size_t, kRingSteps> kOddSlots{5, 6, kHidden, 3, 2, 1, kHidden, 4};

/// With no more contours than this, their neighbours tell nothing.
constexpr size_t kFewContours = 3;

constexpr double kMaxCenterDistance = 1000;

/// Where the eight neighbours of a sticker must be.
std::array<Quadrilateral, kRingSteps> RingAround(const CannyContour& sticker)
{
    std::array<Quadrilateral, kRingSteps> ring;
    // Each place is one step on from the last, so the order of the walk fixes which sticker a ring
    // index means.
    Quadrilateral place = sticker.m_minRect;
    for (size_t i = 0; i < kRingSteps; ++i)
        ring[i] = place = Stepped(place, sticker, kSpiralWalk[i]);
    return ring;
}

Contours::const_iterator FirstAt(const Contours& contours, const Quadrilateral& place)
{
    // The first in the list wins, not the one that overlaps most.
    return std::ranges::find_if(contours,
                                [&](const CannyContour& contour) { return RectsOverlap(place, contour.m_minRect); });
}

int CountNeighbors(const Contours& contours, size_t sticker)
{
    // A contour counts once even if it reaches into two places, and a place counts one contour at
    // most, so the result is at most 8.
    std::vector<bool> counted(contours.size());
    for (const Quadrilateral& place : RingAround(contours[sticker]))
        for (size_t i = 0; i < contours.size(); ++i)
            if (i != sticker && !counted[i] && RectsOverlap(place, contours[i].m_minRect))
            {
                counted[i] = true;
                break;
            }
    return static_cast<int>(std::ranges::count(counted, true));
}

bool LeftOfCanvas(const Quadrilateral& rect, const PhotoLayout&)
{
    return ExtentOf(rect).maxX <= 0;
}

bool RightOfCanvas(const Quadrilateral& rect, const PhotoLayout& layout)
{
    // In a photo 640 wide, an outline whose leftmost point is at 639 is already outside.
    return ExtentOf(rect).minX >= layout.m_width - 1;
}

bool AboveCanvas(const Quadrilateral& rect, const PhotoLayout&)
{
    return ExtentOf(rect).maxY <= 0;
}

bool BelowCanvas(const Quadrilateral& rect, const PhotoLayout& layout)
{
    return ExtentOf(rect).minY >= layout.m_height - 1;
}

/// One side of the photo, the face's three neighbours of the centre on that side, and the way back from there.
struct CanvasSide
{
    bool (*isBeyond)(const Quadrilateral&, const PhotoLayout&);
    std::array<size_t, 3> ringPlaces;
    Step back;
    std::string_view message;
};

// The order matters: `ShiftSevenCubiesIfNecessary` acts on the first side that matches, so above
// and below go before left and right.
constexpr std::array<CanvasSide, 4> kCanvasSides{{
    {AboveCanvas, {5, 6, 7}, kStepDown, "Above canvas."},
    {BelowCanvas, {1, 2, 3}, kStepUp, "Below canvas."},
    {LeftOfCanvas, {3, 4, 5}, kStepRight, "Left of canvas."},
    {RightOfCanvas, {7, 0, 1}, kStepLeft, "Right of canvas."},
}};

const std::array<size_t, kRingSteps>& SlotsOf(const PhotoLayout& layout)
{
    return layout.m_even ? kEvenSlots : kOddSlots;
}

} // namespace

void FallbackSearch::FindCenterContour(Contours& contours)
{
    const auto isSeed = [&](const CannyContour& contour) { return IsSeed(contour); };
    // A lone seed that covers the middle of the photo needs no count of neighbours.
    if (std::ranges::count_if(contours, isSeed) == 1)
    {
        CannyContour& seed = *std::ranges::find_if(contours, isSeed);
        if (IsInsidePoly(seed.m_minRect, m_layout.m_width * 0.5, m_layout.m_height * 0.5))
            return SetCenter(seed);
    }

    const std::vector<size_t> candidates = CenterCandidates(contours);
    // With few contours every count is 0, so a single contour would be the sole candidate; the
    // size test sends it through the distance limit instead. Ties go the same way, and the centre
    // may stay unset.
    if (contours.size() > kFewContours && candidates.size() == 1)
        SetCenter(contours[candidates.front()]);
    else
        FindContourClosestToCenter(contours, candidates);
}

/// Those that share the highest count of neighbours.
std::vector<size_t> FallbackSearch::CenterCandidates(const Contours& contours) const
{
    std::vector<size_t> candidates;
    int most = 0;
    for (size_t i = 0; i < contours.size(); ++i)
    {
        const int count = contours.size() > kFewContours && IsSeed(contours[i]) ? CountNeighbors(contours, i) : 0;
        // A higher count drops the earlier candidates: counts of 2, 5, 5, 3 leave the second and
        // third. While the highest is 0, contours that are no seeds stay in too.
        if (count > most)
            candidates.clear();
        most = std::max(most, count);
        if (count == most)
            candidates.push_back(i);
    }
    return candidates;
}

void FallbackSearch::FindContourClosestToCenter(Contours& contours, std::span<const size_t> searchAmong)
{
    const int middleX = m_layout.m_width / 2;
    const int middleY = m_layout.m_height / 2;
    const auto squaredDistanceOf = [&](size_t i) {
        const double dx = middleX - contours[i].get_CenterX();
        const double dy = middleY - contours[i].get_CenterY();
        return dx * dx + dy * dy;
    };
    const auto closest = std::ranges::min_element(searchAmong, {}, squaredDistanceOf);
    // An empty list is ruled out first, as there would be nothing to read. A contour exactly 1000
    // away is refused.
    if (closest != searchAmong.end() && squaredDistanceOf(*closest) < kMaxCenterDistance * kMaxCenterDistance)
        SetCenter(contours[*closest]);
}

void FallbackSearch::SetCenter(CannyContour& contour)
{
    contour.m_bIsCenter = true;
    // The mark is set before copying so that the copy carries it. The copy stays valid when
    // contours are later erased from the list.
    m_centerContour = contour;
}

void FallbackSearch::FilterOutStrayContours(Contours& contours) const
{
    if (!m_centerContour)
        return;
    for (const Step step : m_layout.m_even ? std::array{kStepRight, kStepLeft} : std::array{kStepDown, kStepUp})
    {
        // Searched afresh for each side, since erasing invalidates iterators.
        const auto stray = FirstAt(contours, Stepped(m_centerContour->m_minRect, *m_centerContour, step));
        if (stray != contours.end())
            contours.erase(stray);
    }
}

StickerOutlines FallbackSearch::FindSevenCubies(const Contours& contours)
{
    // Without a centre `value` throws. The centre takes slot 0; the slot tables name each of 1 to
    // 6 once, so the loop fills the rest.
    StickerOutlines cubies{m_centerContour.value().m_minRect};
    const auto ring = RingAround(*m_centerContour);
    for (size_t i = 0; i < kRingSteps; ++i)
    {
        const size_t slot = SlotsOf(m_layout)[i];
        if (slot == kHidden)
            continue;
        const auto found = FirstAt(contours, ring[i]);
        cubies[slot] = found != contours.end() ? found->m_minRect : ring[i];
    }
    ShiftSevenCubiesIfNecessary(cubies);
    return cubies;
}

/// A sticker wholly outside the photo means that the centre's neighbour on that side was mistaken for the centre.
void FallbackSearch::ShiftSevenCubiesIfNecessary(StickerOutlines& cubies)
{
    for (const CanvasSide& side : kCanvasSides)
    {
        const auto isOutside = [&](size_t ringPlace) {
            const size_t slot = SlotsOf(m_layout)[ringPlace];
            // A hidden place must be left out, as its slot 0 would test the centre instead.
            return slot != kHidden && side.isBeyond(cubies[slot], m_layout);
        };
        if (std::ranges::any_of(side.ringPlaces, isOutside))
        {
            m_log.Log(side.message);
            // Everything moves by one cell, the centre's outline included. If the upper row lies
            // above the photo, the true centre is taken to be one row further down.
            for (Quadrilateral& cubie : cubies)
                cubie = Stepped(cubie, *m_centerContour, side.back);
            return;
        }
    }
}

} // namespace vision
