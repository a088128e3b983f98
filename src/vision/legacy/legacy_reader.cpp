/*
 * Runs the single steps of reading a photo and keeps each result in a member for the steps after
 * it. Filters change the colours, thresholding and edge detection produce `m_binarypixels`, and
 * the Hough steps turn those into votes, then lines, then the lines closest to a point. The order
 * of calls therefore matters: each step works on whatever the members hold at that moment.
 */
#include "vision/legacy/legacy_reader.h"

#include "vision/contours/canny_edge_detector.h"

#include <algorithm>
#include <utility>

namespace vision {
namespace {

constexpr float kCannySigma = 2;
constexpr int kCannyKernelWidth = 5;
constexpr float kCannyLowThreshold = 0.5F;
constexpr float kCannyHighThreshold = 1;

constexpr int32_t kTrendInset = 15;
constexpr int32_t kTrendThreshold = 20;

} // namespace

LegacyReader::LegacyReader(int32_t Width, int32_t Height, std::span<const uint8_t> Pixels)
    : WorkingPicture(Width, Height, Pixels), m_originalpixels(m_rgbpixels)
{}

LegacyReader::LegacyReader(std::vector<uint8_t> Pixels, int32_t Width, int32_t Height)
    : WorkingPicture(std::move(Pixels), Width, Height)
{}

void LegacyReader::ApplyBrightness(int32_t amount)
{
    CFilter::ApplyFilter(*this, FilterId::Brightness, amount);
}

void LegacyReader::ApplyContrast(int32_t amount)
{
    CFilter::ApplyFilter(*this, FilterId::Contrast, amount);
}

void LegacyReader::ApplyGauss(int32_t amount, int32_t size)
{
    CFilter::ApplyFilter(*this, FilterId::Gaussian, amount, size);
}

void LegacyReader::ApplyAdaptiveThresholding(int32_t Threshold, int32_t s)
{
    // The sums are taken anew on each call, since a filter may have changed the colours since the
    // last one.
    m_intImg = IntegrateLuminance(*this);
    ThresholdAdaptively(*this, m_intImg, Threshold, s, PercentRule::DivideLast);
}

void LegacyReader::ApplyAdaptiveThresholding2(int32_t Threshold, int32_t s)
{
    m_intImg2 = IntegrateLuminance(*this);
    ThresholdAdaptively(*this, m_intImg2, Threshold, s, PercentRule::DivideFirst);
}

void LegacyReader::ApplyThreshAndSobel(int32_t threshold, int32_t s)
{
    // Thresholding comes first because the edge filter reads the black-and-white picture it
    // leaves.
    ApplyAdaptiveThresholding2(threshold, s);
    CFilter::ApplyFilter(*this, FilterId::Edge);
}

void LegacyReader::ApplyCanny(int32_t& error)
{
    CannyEdgeDetector detector;
    detector.setGaussianKernelRadius(kCannySigma);
    detector.setGaussianKernelWidth(kCannyKernelWidth);
    detector.setLowThreshold(kCannyLowThreshold);
    detector.setHighThreshold(kCannyHighThreshold);
    detector.setPixels(m_width, m_height, m_rgbpixels);
    detector.process();
    m_binarypixels = std::move(detector.bytedata);
    error = 0;
}

char LegacyReader::ObtainPelkosCubeColor(const ZoneInfo& zone, ZonePart part, int32_t centersize)
{
    const auto [median, overexposed] = SampleColor(*this, SampleBox(*this, zone, part, centersize));
    // The three lists grow together, for overexposed samples too, so one index refers to the same
    // sample in all of them.
    m_latestRs.push_back(median.Red);
    m_latestGs.push_back(median.Green);
    m_latestBs.push_back(median.Blue);
    return overexposed ? 'W' : DetermineColorBasedOnHueAndSaturation(median.Red, median.Green, median.Blue);
}

void LegacyReader::BuildHoughMap(bool bFitlerOutSlantedLines)
{
    m_houghInt = CountVotes(*this);
    // `RefillBucketList` derives its limit from `m_maxvote`, so the peak must be known first.
    // `BuildHoughMapForSegments` overwrites the same member with the peak of its own map, so a
    // later refill from `m_houghInt` needs `BuildHoughMap` again.
    m_maxvote = MostVotes(m_houghInt);
    RefillBucketList(bFitlerOutSlantedLines);
}

void LegacyReader::RefillBucketList(bool bFitlerOutSlantedLines)
{
    m_bucketlist = ExtractLines(m_houghInt, CriteriaForLines(bFitlerOutSlantedLines));
}

void LegacyReader::BuildHoughMapForSegments()
{
    m_hough = CollectVoters(*this);
    m_maxvote = MostVotes(m_hough);
    // Segments are added to those already in `m_houghsegments`; a second call does not clear the
    // list.
    for (const HoughBucket& line : ExtractLines(m_hough, CriteriaForLines(true)))
        std::ranges::copy(line.GetSegments(m_HoughSegmentGapThreshold, m_HoughMinSegmentLength),
                          std::back_inserter(m_houghsegments));
}

LineCriteria LegacyReader::CriteriaForLines(bool straightOnly) const
{
    // The limit is a share of the strongest cell: with a peak of 200 and a threshold of 0.5, a
    // line needs more than 100 votes.
    LineCriteria criteria{.votesAbove = m_maxvote * m_HoughMapThreshold};
    if (straightOnly)
        criteria.greatestSlant = m_HoughAngleDeviationFromHorizOrVertical;
    return criteria;
}

void LegacyReader::FindLinesClosestTo(int32_t x, int32_t y)
{
    for (const bool upright : {true, false})
        UpdateClosestLines(m_closestlines, m_bucketlist, {x, y}, upright);
}

void LegacyReader::FindLinesClosestTo2(int32_t x, int32_t y, bool isvertical, int32_t StripWidth)
{
    // Cutting at the first weak line works only because `m_bucketlist` is sorted by falling votes.
    // The division drops the fraction: a width of 90 gives 22, and a line with 22 votes stays. A
    // width of 0 drops no line.
    const auto firstWeak =
        std::ranges::find_if(m_bucketlist, [&](const HoughBucket& line) { return line.m_votes < StripWidth / 4; });
    UpdateClosestLines(m_closestlines, {m_bucketlist.begin(), firstWeak}, {x, y}, isvertical);
}

bool LegacyReader::ClosestLinesFound(bool isvertical) const
{
    // The searches above do not empty the slots, so a line from an earlier search counts as well.
    return isvertical ? m_closestlines[kLineLeft] && m_closestlines[kLineRight]
                      : m_closestlines[kLineAbove] && m_closestlines[kLineBelow];
}

bool LegacyReader::TestForDiagonalTrend(int32_t minX, int32_t minY, int32_t maxX, int32_t maxY) const
{
    // The inset comes off both sides: a box from 0 to 100 leaves 70 pixels from 15 on, and one 30
    // wide leaves none.
    const HoughRect inside{minX + kTrendInset, minY + kTrendInset, maxX - minX - 2 * kTrendInset,
                           maxY - minY - 2 * kTrendInset};
    if (inside.IsEmpty())
        return false;

    // A separate reader does the work, so this one's pictures and sums stay untouched. It has
    // parameters of its own, which is why `m_adaptiveDistance` is handed over.
    LegacyReader part(Original().Crop(inside).m_rgbpixels, inside.m_width, inside.m_height);
    part.ApplyThreshAndSobel(kTrendThreshold, m_adaptiveDistance);
    return WhiteFollowsDiagonal(part);
}

} // namespace vision
