/// From the outlines found in a face's photos to the colours of its stickers.
#pragma once

#include "vision/contours/detection.h"
#include "vision/detector_log.h"
#include "vision/parameters.h"
#include "vision/rgb_photo.h"

namespace vision {

/// The even photo's, then the odd photo's.
using PairDetections = std::array<Detection, 2>;

struct PairReading
{
    /// Why there are no colours: the first photo's error that is one, else that a sticker had no pixels.
    PelkosCubeErrors Error() const;

    PairDetections detections; ///< A photo with an error has no outlines here.
    std::optional<FaceColors> colors;
    FaceRgbs rgbcolors{}; ///< Black from the first sticker without pixels onwards.
};

/// Pools each sticker's pixels over both photos, and decides its letter from their median.
PairReading ReadStickerColors(const RgbPhoto& even, const RgbPhoto& odd, const PairDetections& detections,
                              const ColorParameters& parameters, DetectorLog& log);

/// The seven stickers of one photo, in the order of their outlines.
struct PhotoReading
{
    std::array<char, kStickersInPhoto> colors{};
    std::array<uint32_t, kStickersInPhoto> m_rgbColors{};
};

/// One photo on its own, without the test for glare. Nothing if a sticker has no pixels.
std::optional<PhotoReading> ReadStickerColors(const RgbPhoto& photo, const StickerOutlines& outlines,
                                              const ColorParameters& parameters);

} // namespace vision
