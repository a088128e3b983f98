/*
 * Reads a cube face from two photos, and can settle the letters of the whole cube from the colours
 * of all its faces. For a face it builds one detector per photo, finds the sticker outlines in
 * each, and then reads the colours of both photos together. Each detector has its own log and
 * settings, but the joint reading uses the colour settings and log of the first. The face's report
 * page comes last, as it shows the finished reading.
 */
#include "vision/canny_contour_detector.h"

#include "vision/colors/cube_layout.h"
#include "vision/contours/candidates.h"
#include "vision/contours/fallback_search.h"
#include "vision/contours/seven_stickers.h"
#include "vision/report/calibration_marks.h"

#include <algorithm>
#include <cmath>
#include <stdexcept>

namespace vision {
namespace {

// The order of the arguments picks the constructor: pixels first go through `FromBgra`, pixels
// last through `FromRgb`. Exchanging the two calls would still compile, but would read the buffer
// with the wrong layout.
CannyContourDetector DetectorFor(const PhotoBuffer& pixels, bool isBgra, bool even, const ParameterMap& parameters)
{
    constexpr int kMargin = 5;
    auto detector = isBgra ? CannyContourDetector(pixels, kMargin, even) : CannyContourDetector(kMargin, even, pixels);
    detector.LoadParameters(parameters);
    return detector;
}

} // namespace

CannyContourDetector::CannyContourDetector(std::span<const uint8_t> rgbpixels, int margin, bool even)
    : CannyContourDetector(RgbPhoto::FromBgra(rgbpixels), margin, even)
{}

CannyContourDetector::CannyContourDetector(int margin, bool even, std::span<const uint8_t> pixels)
    : CannyContourDetector(RgbPhoto::FromRgb(pixels), margin, even)
{}

// The layout takes its size from `m_photo` because `photo` has been moved from by then. Members
// are initialised in the order of their declaration, so `m_photo` has to stay declared before
// `m_layout`.
CannyContourDetector::CannyContourDetector(RgbPhoto photo, int margin, bool even)
    : m_log(even), m_photo(std::move(photo)), m_layout{m_photo.m_width, m_photo.m_height, margin, even}
{}

void CannyContourDetector::LoadParameters(const ParameterMap& prm)
{
    // The loop only logs; both `Load` calls still get the whole map, with any NaN or infinite
    // value in it.
    for (const auto& [key, value] : prm)
        if (!std::isfinite(value))
            m_log.Log(key + " is not a finite number; its default is used.");
    m_outlineParameters.Load(prm);
    m_colorParameters.Load(prm);
}

Detection CannyContourDetector::DetectContoursNew()
{
    std::vector<CannyContour> candidates = FindCandidates(m_photo, m_layout, m_outlineParameters);
    if (const auto outlines = ChooseBestSevenContours(candidates, m_layout.m_even))
        return {outlines};
    // The candidates may be moved here because the first choice has already failed and nothing
    // reads them afterwards.
    return FallbackSearch(m_layout, m_outlineParameters, m_log).Run(std::move(candidates));
}

PairReading CannyContourDetector::ObtainColorsInPairs(CannyContourDetector& even, CannyContourDetector& odd)
{
    const PairDetections detections = {even.DetectContoursNew(), odd.DetectContoursNew()};
    return ReadStickerColors(even.m_photo, odd.m_photo, detections, even.m_colorParameters, even.m_log);
}

ReturnValue CannyContourDetector::HandlePairsAsync(int number, const std::optional<PhotoBuffer>& pixels0,
                                                   const std::optional<PhotoBuffer>& pixels1,
                                                   const ParameterMap& Parameters, bool bRGBA, pdf::PdfDocument* objDoc,
                                                   pdf::PdfParam* objParam, bool bDebug)
{
    // This returns before a detector exists, so a missing photo adds no report page even with
    // `bDebug`.
    if (!pixels0 || !pixels1)
        return {.error = ERROR_USER_STOP};

    CannyContourDetector even = DetectorFor(*pixels0, bRGBA, true, Parameters);
    CannyContourDetector odd = DetectorFor(*pixels1, bRGBA, false, Parameters);
    const PairReading reading = ObtainColorsInPairs(even, odd);

    if (bDebug)
    {
        if (!objDoc || !objParam)
            throw std::invalid_argument("There is no report to add the face to.");
        // The logs are joined after the reading, so the report includes whatever the reading added
        // to the first one.
        HandleDebugPDF(number, *objDoc, *objParam, bRGBA, even.LogText() + odd.LogText(), *pixels0, *pixels1, reading);
    }
    return {reading.colors, reading.Error(), reading.rgbcolors};
}

std::optional<FaceColors> CannyContourDetector::HandlePairs(int number, const std::optional<PhotoBuffer>& pixels0,
                                                            const std::optional<PhotoBuffer>& pixels1,
                                                            const ParameterMap& Parameters, bool bRGBA,
                                                            PelkosCubeErrors& error, pdf::PdfDocument* objDoc,
                                                            pdf::PdfParam* objParam, bool bDebug,
                                                            std::optional<FaceRgbs>& outRgbcolors)
{
    const ReturnValue result = HandlePairsAsync(number, pixels0, pixels1, Parameters, bRGBA, objDoc, objParam, bDebug);
    // If `HandlePairsAsync` throws, `error` and `outRgbcolors` keep their former values.
    error = result.error;
    outRgbcolors = result.rgbcolors;
    return result.colors;
}

std::optional<CubeColors> CannyContourDetector::ObtainColorsInSelfCalibrationMode(const CubeRgbs& rgbcolors,
                                                                                  PelkosCubeErrors error,
                                                                                  pdf::PdfDocument* objDoc)
{
    // With this check first, calibration and its marks on the report see only complete sets of
    // faces.
    if (error != ERROR_SUCCESS || !HasAllFaces(rgbcolors))
        return std::nullopt;

    const CalibratedCube cube = SelfCalibrate(rgbcolors);
    if (objDoc)
        MarkCalibration(*objDoc, cube);

    CubeColors colors;
    std::ranges::transform(cube, colors.begin(), &CalibratedFace::assigned);
    return colors;
}

} // namespace vision
