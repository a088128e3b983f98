/*
 * Turns sticker outlines into one median colour and one letter per sticker. For a pair of photos
 * of one face, the samples of both go into one list per square before any median is taken, and the
 * centre is also tested for highlights. For a single photo each outline is measured by itself, and
 * the results stay in outline order instead of square order.
 */
#include "vision/colors/sticker_colors.h"

#include "vision/colors/color_decision.h"
#include "vision/colors/sticker_sampler.h"

namespace vision {
namespace {

using FaceSamples = std::array<PixelSamples, kSquareCount>;

/// The square that each outline of a photo shows.
using StickerMap = std::array<int, kStickersInPhoto>;
// Squares 0, 2, 4, 6 and 8 are in both maps, but 1 and 7 only in the even one and 3 and 5 only in
// the odd one. One photo alone therefore cannot fill all nine squares.
constexpr StickerMap kEvenStickers = {4, 0, 1, 2, 6, 7, 8};
constexpr StickerMap kOddStickers = {4, 0, 3, 6, 2, 5, 8};

constexpr RGB kPureWhite{255, 255, 255};

void AddSamples(const RgbPhoto& photo, const Detection& detection, const StickerMap& squares, FaceSamples& samples)
{
    if (!detection.outlines)
        return;
    StickerSampler sampler(photo);
    for (size_t i = 0; i < kStickersInPhoto; ++i)
        sampler.Sample((*detection.outlines)[i], samples[squares[i]]);
}

// When the highlight test succeeds, pure white replaces the median, so the centre's stored colour
// is then not a measured one.
std::optional<RGB> MeasureCenter(PixelSamples& samples, double highlightThreshold, DetectorLog& log)
{
    if (!HandleHighlights(samples, highlightThreshold))
        return MedianColor(samples);
    log.Log("Center square ruled white based on Hightlight Threshold.");
    return kPureWhite;
}

} // namespace

PelkosCubeErrors PairReading::Error() const
{
    if (colors)
        return ERROR_SUCCESS;
    for (const Detection& detection : detections)
        if (detection.error != ERROR_SUCCESS)
            return detection.error;
    // Reached when neither photo has an error, yet some square got no median.
    return ERROR_COLOR_COULD_NOT_BE_DETERMINED;
}

PairReading ReadStickerColors(const RgbPhoto& even, const RgbPhoto& odd, const PairDetections& detections,
                              const ColorParameters& parameters, DetectorLog& log)
{
    PairReading reading{.detections = detections};
    // Without outlines `AddSamples` skips the photo, while its error stays in place for `Error`.
    for (Detection& detection : reading.detections)
        if (detection.error != ERROR_SUCCESS)
            detection.outlines.reset();

    FaceSamples samples;
    AddSamples(even, reading.detections[0], kEvenStickers, samples);
    AddSamples(odd, reading.detections[1], kOddStickers, samples);

    FaceColors colors{};
    for (int square = 0; square < kSquareCount; ++square)
    {
        const std::optional<RGB> color =
            square == kCenterSquare ? MeasureCenter(samples[square], parameters.m_fParamHighlightThreshold, log)
                                    : MedianColor(samples[square]);
        // `colors` is still unset here, which is how callers and `Error` recognise a failure; a
        // partly filled set of letters is never handed out.
        if (!color)
            return reading;
        colors[square] = DetermineColorBasedOnHueAndSaturation(*color, parameters);
        reading.rgbcolors[square] = Pack(*color);
    }
    reading.colors = colors;
    return reading;
}

std::optional<PhotoReading> ReadStickerColors(const RgbPhoto& photo, const StickerOutlines& outlines,
                                              const ColorParameters& parameters)
{
    StickerSampler sampler(photo);
    PhotoReading reading;
    for (size_t i = 0; i < kStickersInPhoto; ++i)
    {
        // The list is new for each outline, because the sampler appends and would otherwise mix
        // neighbouring stickers.
        PixelSamples samples;
        sampler.Sample(outlines[i], samples);
        const std::optional<RGB> color = MedianColor(samples);
        if (!color)
            return std::nullopt;
        reading.colors[i] = DetermineColorBasedOnHueAndSaturation(*color, parameters);
        reading.m_rgbColors[i] = Pack(*color);
    }
    return reading;
}

} // namespace vision
