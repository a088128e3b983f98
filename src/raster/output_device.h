/// Hands a page's state and path to the raster engine.
#pragma once

#include "raster/pdf_state.h"
#include "raster/raven.h"

namespace raster {

/// Reports no errors: what cannot be drawn is left out.
class PdfRavenOutputDev
{
public:
    /// Starts with a bitmap of one pixel. A one-bit device never anti-aliases.
    PdfRavenOutputDev(RavenColorMode colorMode, int bitmapRowPad, bool reverseVideo, const RavenColor& paperColor,
                      bool bitmapTopDown, bool allowAntialias);

    /// Chooses `m_screenParams` for engines still to be made.
    void setupScreenParams(double hDPI, double vDPI);

    /// Takes the points as they are: the page's matrix is not applied.
    RavenPath convertPath(const PdfState& state, const PdfPath& path, bool dropEmptySubpaths) const;

    std::unique_ptr<RavenPattern> getColor(const PdfGray& gray) const;
    std::unique_ptr<RavenPattern> getColor(const PdfRGB& rgb) const;

    /// Line style, flatness and fill colour, but not the opacities.
    void updateAll(const PdfState& state);
    void updateFillColor(const PdfState& state);
    /// Up to 20 entries, scaled to device space and at least a pixel long.
    void updateLineDash(const PdfState& state);
    void updateFlatness(const PdfState& state) { m_pRaven->setFlatness(state.getFlatness()); }
    void updateLineJoin(const PdfState& state) { m_pRaven->setLineJoin(state.getLineJoin()); }
    void updateLineCap(const PdfState& state) { m_pRaven->setLineCap(state.getLineCap()); }
    void updateLineWidth(const PdfState& state) { m_pRaven->setLineWidth(state.getLineWidth()); }
    void updateMiterLimit(const PdfState& state) { m_pRaven->setMiterLimit(state.getMiterLimit()); }
    void updateFillOpacity(const PdfState& state) { m_pRaven->setFillAlpha(state.getFillOpacity()); }
    void updateStrokeOpacity(const PdfState& state) { m_pRaven->setStrokeAlpha(state.getStrokeOpacity()); }

    void fill(const PdfState& state) { m_pRaven->fill(currentPath(state), false); }
    void eoFill(const PdfState& state) { m_pRaven->fill(currentPath(state), true); }
    void clip(const PdfState& state) { m_pRaven->clipToPath(currentPath(state), false); }
    void eoClip(const PdfState& state) { m_pRaven->clipToPath(currentPath(state), true); }

    /// To draw elsewhere, replace both: first the bitmap, then the engine with one on that bitmap.
    std::unique_ptr<RavenBitmap> m_pBitmap;
    std::unique_ptr<Raven> m_pRaven;

    const RavenColorMode m_colorMode;
    const int m_bitmapRowPad;
    const bool m_vectorAntialias;
    const bool m_reverseVideo;
    const RavenColor m_paperColor;
    RavenScreenParams m_screenParams;
    bool m_bNeedFontUpdate = false;

private:
    RavenPath currentPath(const PdfState& state) const { return convertPath(state, state.getPath(), true); }
    uint8_t toByte(int32_t component) const;
};

} // namespace raster
