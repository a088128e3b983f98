// The members of the detector's front that read colours: where outlines, colours and the report meet.

#include "vision/canny_contour_detector.h"
#include "vision/colors/cube_layout.h"
#include "vision/report/calibration_marks.h"

#include <stdexcept>

namespace vision {
namespace {

// Builds the detector for one photo and loads its parameters, so that it is ready for
// DetectContoursNew.
CannyContourDetector DetectorFor(const PhotoBuffer& pixels, bool isBgra, bool even, const ParameterMap& parameters)
{
    constexpr int kMargin = 5;
    // Both constructors take the same three values, and the order of the arguments alone picks the
    // pixel format. Swapping them still compiles but reads the photo in the other format.
    auto detector = isBgra ? CannyContourDetector(pixels, kMargin, even) : CannyContourDetector(kMargin, even, pixels);
    detector.LoadParameters(parameters);
    return detector;
}

} // namespace

PairReading CannyContourDetector::ObtainColorsInPairs(CannyContourDetector& even, CannyContourDetector& odd)
{
    // A braced list is evaluated from left to right, so the even photo is searched first, and both
    // searches end before any colour is read.
    const PairDetections detections = {even.DetectContoursNew(), odd.DetectContoursNew()};
    // The pair shares the even detector's colour parameters and log; HandlePairsAsync loads both
    // detectors from the same map.
    return ReadStickerColors(even.m_photo, odd.m_photo, detections, even.m_colorParameters, even.m_log);
}

// Reads one face from its two photos and returns by value once the reading is complete. The report
// pointers matter only when `bDebug` is set.
ReturnValue CannyContourDetector::HandlePairsAsync(int number, const std::optional<PhotoBuffer>& pixels0,
                                                   const std::optional<PhotoBuffer>& pixels1,
                                                   const ParameterMap& Parameters, bool bRGBA, pdf::PdfDocument* objDoc,
                                                   pdf::PdfParam* objParam, bool bDebug)
{
    // A missing photo counts as a stop by the user, and no detector is built.
    if (!pixels0 || !pixels1)
        return {.error = ERROR_USER_STOP};

    CannyContourDetector even = DetectorFor(*pixels0, bRGBA, true, Parameters);
    CannyContourDetector odd = DetectorFor(*pixels1, bRGBA, false, Parameters);
    const PairReading reading = ObtainColorsInPairs(even, odd);

    if (bDebug)
    {
        if (!objDoc || !objParam)
            throw std::invalid_argument("There is no report to add the face to.");
        // The log texts are joined only after the reading, which was handed the even log. Even
        // comes first, as in the photo arguments.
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
    // The out parameters are written only after this call returns, so an exception leaves them as
    // they were.
    const ReturnValue result = HandlePairsAsync(number, pixels0, pixels1, Parameters, bRGBA, objDoc, objParam, bDebug);
    error = result.error;
    outRgbcolors = result.rgbcolors;
    return result.colors;
}

std::optional<CubeColors> CannyContourDetector::ObtainColorsInSelfCalibrationMode(const CubeRgbs& rgbcolors,
                                                                                  PelkosCubeErrors error,
                                                                                  pdf::PdfDocument* objDoc)
{
    // Calibration compares the whole cube, so an earlier error or a missing face gives no colours
    // at all.
    if (error != ERROR_SUCCESS || !HasAllFaces(rgbcolors))
        return std::nullopt;

    const CalibratedCube cube = SelfCalibrate(rgbcolors);
    // The report is optional here: without a document the marks are skipped and the colours are
    // the same.
    if (objDoc)
        MarkCalibration(*objDoc, cube);

    CubeColors colors;
    // Copies each face's assigned colours in the cube's own order, so faces keep their positions.
    std::ranges::transform(cube, colors.begin(), &CalibratedFace::assigned);
    return colors;
}

} // namespace vision
