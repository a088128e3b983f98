/*
 * Uses a PDF rasteriser to find the pixels inside a quadrilateral. The constructor wraps the
 * photo's own memory in a bitmap and builds an engine on it; `Sample` then fills the outline as a
 * path and collects the pixels that the engine lists. Device and state are reused from one outline
 * to the next.
 */
#include "vision/colors/sticker_sampler.h"

namespace vision {
namespace {

constexpr int kRowPadding = 1;
constexpr double kDotsPerInch = 72;
constexpr raster::RavenColor kPaperWhite{255, 255, 255};

// The engine adds to its own lists, so the caller's are lent to it for one fill. The second swap
// returns them, longer but without a copy, and gives the engine its own lists back.
void SwapLists(raster::Raven& engine, PixelSamples& samples)
{
    engine.m_Rs.swap(samples.Rs);
    engine.m_Gs.swap(samples.Gs);
    engine.m_Bs.swap(samples.Bs);
}

} // namespace

StickerSampler::StickerSampler(const RgbPhoto& photo)
    : m_device(raster::ravenModeRGB8, kRowPadding, /*reverseVideo=*/false, kPaperWhite, /*bitmapTopDown=*/true,
               /*allowAntialias=*/false),
      m_state(kDotsPerInch, kDotsPerInch, 0, 0, photo.m_width, photo.m_height, /*rotate=*/0, /*upsideDown=*/true)
{
    // An opaque fill of such a bitmap lists the pixels and writes none, so the photo stays as it is.
    const std::span pixels(const_cast<uint8_t*>(photo.m_rgbpixels.data()), photo.m_rgbpixels.size());
    m_device.m_pBitmap = std::make_unique<raster::RavenBitmap>(pixels, photo.m_width, photo.m_height, kRowPadding,
                                                               m_device.m_colorMode, /*alpha=*/false);
    m_device.m_pRaven = std::make_unique<raster::Raven>(*m_device.m_pBitmap, /*vectorAntialias=*/false);
    m_device.updateAll(m_state);
}

void StickerSampler::Sample(const Quadrilateral& outline, PixelSamples& samples)
{
    // The state keeps its path between calls; without this the earlier outlines would be filled
    // again.
    m_state.clearPath();
    m_state.moveTo(outline[0].X, outline[0].Y);
    for (const Vector2d& corner : std::span(outline).subspan(1))
        m_state.lineTo(corner.X, corner.Y);
    m_state.closePath();
    const raster::RavenPath path = m_device.convertPath(m_state, m_state.getPath(), /*dropEmptySubpaths=*/true);

    raster::Raven& engine = *m_device.m_pRaven;
    SwapLists(engine, samples);
    engine.fillWithPattern(path, /*eo=*/false, engine.getFillPattern(), engine.state.fillAlpha);
    SwapLists(engine, samples);
}

} // namespace vision
