/// The front of the face reader: one detector for each photo.
#pragma once

#include "vision/colors/angles.h"
#include "vision/colors/color_decision.h"
#include "vision/colors/color_training.h"
#include "vision/colors/pixel_samples.h"
#include "vision/colors/self_calibration.h"
#include "vision/colors/sticker_colors.h"
#include "vision/contours/detection.h"
#include "vision/detector_log.h"
#include "vision/parameters.h"
#include "vision/readings.h"
#include "vision/report/face_page.h"
#include "vision/report/last_pages.h"
#include "vision/rgb_photo.h"

#include <span>

namespace pdf {
class PdfDocument;
class PdfParam;
} // namespace pdf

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

    /// Reads face `number` from its two photos; a missing photo is `ERROR_USER_STOP`. With `bDebug` it adds the face's
    /// page to the report, and without it `objDoc` and `objParam` may be null. Throws as the constructors do.
    static std::optional<FaceColors> HandlePairs(int number, const std::optional<PhotoBuffer>& pixels0,
                                                 const std::optional<PhotoBuffer>& pixels1,
                                                 const ParameterMap& Parameters, bool bRGBA, PelkosCubeErrors& error,
                                                 pdf::PdfDocument* objDoc, pdf::PdfParam* objParam, bool bDebug,
                                                 std::optional<FaceRgbs>& outRgbcolors);

    /// The same with its three results in one. It too runs on the calling thread.
    static ReturnValue HandlePairsAsync(int number, const std::optional<PhotoBuffer>& pixels0,
                                        const std::optional<PhotoBuffer>& pixels1, const ParameterMap& Parameters,
                                        bool bRGBA, pdf::PdfDocument* objDoc, pdf::PdfParam* objParam, bool bDebug);

    /// The letters by self-calibration, marked on the report if it has its six face pages. Nothing after an error or
    /// with a face missing.
    static std::optional<CubeColors>
    ObtainColorsInSelfCalibrationMode(const CubeRgbs& rgbcolors, PelkosCubeErrors error, pdf::PdfDocument* objDoc);

    /// Finds the outlines in both photos of a face and reads the colours under them, by the parameters of `even`.
    static PairReading ObtainColorsInPairs(CannyContourDetector& even, CannyContourDetector& odd);

    /// Reads the colours under outlines of this photo alone.
    std::optional<PhotoReading> ObtainColors(const StickerOutlines& contours) const
    {
        return ReadStickerColors(m_photo, contours, m_colorParameters);
    }

    char DetermineColorBasedOnHueAndSaturation(RGB color) const
    {
        return vision::DetermineColorBasedOnHueAndSaturation(color, m_colorParameters);
    }

    // Each of these is described where it is declared.
    static constexpr auto& HandleHighlights = vision::HandleHighlights;
    static constexpr auto& HandleDebugPDF = vision::HandleDebugPDF;
    static constexpr auto& HandleLastPDFPage = vision::HandleLastPDFPage;
    static constexpr auto& DoColorTraining = vision::DoColorTraining;
    static constexpr auto& WhichFaceIsWhich = vision::WhichFaceIsWhich;
    static constexpr auto& FindClosestColor = vision::FindClosestColor;
    static constexpr auto& AverageOfAngles = vision::AverageOfAngles;
    static constexpr auto& AngularBetween = vision::AngularBetween;
    static constexpr auto& AngularDifference = vision::AngularDifference;
    static constexpr auto& AngularDifferenceRoundRobin = vision::AngularDifferenceRoundRobin;
    static constexpr auto& Cull2_1 = vision::Cull2_1;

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
