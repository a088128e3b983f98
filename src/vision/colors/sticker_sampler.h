/// Collects the pixels of a photo that lie under a sticker's outline.
#pragma once

#include "raster/output_device.h"
#include "vision/colors/pixel_samples.h"
#include "vision/geometry/vector2d.h"
#include "vision/rgb_photo.h"

namespace vision {

class StickerSampler
{
public:
    /// The photo is not copied and must outlive the sampler.
    explicit StickerSampler(const RgbPhoto& photo);

    /// Appends each covered pixel that is not nearly black.
    void Sample(const Quadrilateral& outline, PixelSamples& samples);

private:
    raster::PdfRavenOutputDev m_device;
    raster::PdfState m_state;
};

} // namespace vision
