/// The side of `PelkosCubeVision` that no run uses: one photo, and the two older ways of reading a face from it.
#pragma once

#include "vision/legacy/hough_transform.h"
#include "vision/legacy/picture_tools.h"
#include "vision/legacy/reader_parameters.h"
#include "vision/legacy/regions.h"
#include "vision/legacy/thresholding.h"
#include "vision/legacy/working_picture.h"
#include "vision/legacy/zone_sampling.h"
#include "vision/legacy/zones.h"
#include "vision/readings.h"

#include <cstdint>
#include <optional>
#include <span>
#include <vector>

namespace vision {

struct HoughReading;

/// A front that keeps the results of each step; the steps themselves are described in the headers above.
/// An instance reads its photo once.
class LegacyReader : public WorkingPicture, public ReaderParameters, public Neighborhoods, public HoughTables
{
public:
    using ZoneInfo = vision::ZoneInfo;

    /// From a photo of blue, green, red and alpha bytes. One too short for the size throws `std::out_of_range`.
    LegacyReader(int32_t Width, int32_t Height, std::span<const uint8_t> Pixels);
    /// From red, green and blue bytes. There is no `m_originalpixels` then, and what needs it throws.
    LegacyReader(std::vector<uint8_t> Pixels, int32_t Width, int32_t Height);

    /// The zone reader: takes the nine largest light regions for the stickers. On failure `error` is `kTooFewZones` or
    /// `kAmbiguousZones`.
    std::optional<FaceColors> DoWork(int32_t& error);

    /// The Hough reader: finds the lines around the centre sticker in both photos of a face, and lays the grid out from
    /// there. The photos are 320 x 240 when the first has that length, and otherwise 640 x 480.
    static HoughReading DoWorkWithAdaptiveSobelHough(std::span<const uint8_t> photo0, std::span<const uint8_t> photo1,
                                                     const ParameterMap& Parameters);

    void ApplyBrightness(int32_t amount);
    void ApplyContrast(int32_t amount);
    void ApplyGauss(int32_t amount, int32_t size);
    void ApplyBlur(int32_t blurSize) { BoxBlur(*this, blurSize); }
    void ApplySimpleThresholding(int32_t threshold) { ThresholdColors(*this, threshold); }
    /// With `m_nDeskew` set, turns the picture so that the strongest lines in its middle stand upright or lie level.
    void Deskew(const ParameterMap& parameters, int32_t width, int32_t height);

    // These make or change the black-and-white picture.
    void ApplyAdaptiveThresholding(int32_t Threshold, int32_t s);
    void ApplyAdaptiveThresholding2(int32_t Threshold, int32_t s);
    void ApplyThreshAndSobel(int32_t threshold, int32_t s);
    void ApplyCanny(int32_t& error);
    void RemoveSmallAreas(int32_t threshold) { RemoveSmallRegions(*this, threshold); }
    const std::vector<uint8_t>& DisplayThresholdImage() const { return m_binarypixels; }

    int64_t GetIntValue(int32_t i, int32_t j) const { return m_intImg.at(IndexOf(i, j)); }
    void SetIntValue(int32_t i, int32_t j, int64_t value) { m_intImg.at(IndexOf(i, j)) = value; }

    /// Replaces `m_our9zones`; a failure leaves them as they are.
    void FindZones2(int32_t& error);
    std::optional<ZoneInfo> FindCenterZone() const;
    /// Also appends the measured colour to `m_latestRs`, `m_latestGs` and `m_latestBs`.
    char ObtainPelkosCubeColor(const ZoneInfo& zone, ZonePart part = ZonePart::Whole, int32_t centersize = 0);
    void DrawRect(const ZoneInfo& zi, ZonePart part, int32_t centersize);
    /// The picture with the sampled boxes drawn in. The working picture returns to the original.
    std::vector<uint8_t> DisplayZones();

    void BuildHoughMap(bool bFitlerOutSlantedLines = true);
    /// Fills `m_bucketlist` anew from the votes that `BuildHoughMap` counted, after a change of `m_HoughMapThreshold`.
    void RefillBucketList(bool bFitlerOutSlantedLines = true);
    void BuildHoughMapForSegments();
    void FindLinesClosestTo(int32_t x, int32_t y);
    /// One pair only. With a `StripWidth`, a line needs a quarter as many votes.
    void FindLinesClosestTo2(int32_t x, int32_t y, bool isvertical, int32_t StripWidth);
    bool ClosestLinesFound(bool isvertical) const;
    /// Draws nothing.
    static void DrawLine(std::span<uint8_t> /*rgbpixels*/, const HoughBucket& /*bucket*/) {}

    /// Whether the edges well inside this box of the original picture follow a slanted line.
    bool TestForDiagonalTrend(int32_t minX, int32_t minY, int32_t maxX, int32_t maxY) const;

    std::vector<uint8_t> m_originalpixels;
    IntegralImage m_intImg;
    IntegralImage m_intImg2;

    std::vector<ZoneInfo> m_our9zones;
    std::vector<double> m_latestRs;
    std::vector<double> m_latestGs;
    std::vector<double> m_latestBs;

    HoughMap<int32_t> m_houghInt;
    HoughMap<HoughBucket> m_hough;
    int32_t m_maxvote = 0;
    std::vector<HoughBucket> m_bucketlist;
    std::vector<HoughSegment> m_houghsegments;
    ClosestLines m_closestlines;

private:
    WorkingPicture Original() const { return {m_originalpixels, m_width, m_height}; }
    LineCriteria CriteriaForLines(bool straightOnly) const;
};

/// What the Hough reader makes of a face.
struct HoughReading
{
    /// The readers of the two photos. After a success each holds nine measured colours in reading order.
    LegacyReader rcv0;
    LegacyReader rcv1;

    /// Absent with `ERROR_NOLINESFOUND`, `ERROR_NOHORIZLINESFOUND` and `ERROR_NOVERTLINESFOUND`.
    std::optional<FaceColors> colors;
    PelkosCubeErrors error = ERROR_SUCCESS;

    /// The nine stickers in each photo; empty after a failure.
    std::vector<HoughRect> rect0list;
    std::vector<HoughRect> rect1list;
};

} // namespace vision
