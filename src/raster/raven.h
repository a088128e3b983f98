/// The raster engine: draws paths and bitmaps into one bitmap, or samples the pixels under a path.
#pragma once

#include "raster/aa_buffer.h"
#include "raster/color_ptr.h"
#include "raster/pipe.h"
#include "raster/raven_math.h"
#include "raster/state.h"

namespace raster {

/// Mind the sampling rule: opaque drawing on an RGB8 bitmap without alpha plane PAINTS NOTHING. Instead, each covered
/// pixel that is not nearly black has its R, G and B appended to `m_Rs`, `m_Gs` and `m_Bs`, row by row and from left
/// to right. This is how the vision reads a sticker. To paint in colour, give the bitmap an alpha plane or use BGR8.
///
/// No operation touches a pixel outside the bitmap, whatever the clip or a `noClip` argument allows.
class Raven
{
public:
    static constexpr double ravenAAGamma = 1.5;

    /// The bitmap must outlive the engine.
    Raven(RavenBitmap& bitmapA, bool vectorAntialias, const std::optional<RavenScreenParams>& screenParams = {});
    Raven(RavenBitmap& bitmapA, bool vectorAntialias, RavenScreen screen);

    /// The samples; entry i of the three lists is one pixel. The engine only appends: between fills they are the
    /// caller's to read, clear, or swap with lists of its own.
    std::vector<uint8_t> m_Rs;
    std::vector<uint8_t> m_Gs;
    std::vector<uint8_t> m_Bs;

    RavenBitmap& bitmap;
    RavenState state;
    /// How the last fill lay to the clip.
    RavenClipResult opClipRes = ravenClipAllInside;
    double minLineWidth = 0;

    /// Fills by the even-odd or the nonzero rule, at an opacity of 0 to 1. Draws nothing and gives ravenErrEmptyPath
    /// for a path without points, ravenErrBogusPath for one near the clip that is too intricate to scan or has a
    /// point that is huge, infinite or not a number.
    RavenError fillWithPattern(const RavenPath& path, bool eo, const RavenPattern& pattern, double alpha);
    RavenError fill(const RavenPath& path, bool eo);
    RavenError clipToPath(const RavenPath& path, bool eo);
    /// Whether the path's bounding box misses the clip.
    bool pathAllOutside(const RavenPath& path) const;

    /// The dashes of a path without curves, by the state's dash array and phase.
    RavenPath makeDashedPath(const RavenPath& path) const;
    /// The outline of a stroke of width `w` in the state's line style, to be filled by the nonzero rule. Without
    /// `flatten` the path is neither flattened nor dashed.
    RavenPath makeStrokePath(const RavenPath& path, double w, bool flatten = true) const;

    /// Sets every pixel and every alpha value, regardless of the clip.
    void clear(const RavenColor& color, uint8_t alpha = 0);
    /// Both take a w by h rectangle from a bitmap of the same mode, else ravenErrModeMismatch, and leave out what
    /// lies beyond either bitmap. The first draws it through the pipeline; the second copies it and makes it
    /// transparent.
    RavenError composite(const RavenBitmap& src, int xSrc, int ySrc, int xDest, int yDest, int w, int h, bool noClip,
                         bool nonIsolated);
    RavenError blitTransparent(const RavenBitmap& src, int xSrc, int ySrc, int xDest, int yDest, int w, int h);
    /// Lays the bitmap over a colour, given in the bitmap's own byte order, and so makes it opaque.
    void compositeBackground(const RavenColorPtr& color);

    void saveState() { m_savedStates.push_back(state); }
    /// ravenErrNoSave when nothing was saved.
    RavenError restoreState();

    const Matrix& getMatrix() const { return state.matrix; }
    void setMatrix(const Matrix& matrix) { state.matrix = matrix; }
    const RavenPattern& getFillPattern() const { return *state.fillPattern; }
    const RavenPattern& getStrokePattern() const { return *state.strokePattern; }
    void setFillPattern(std::shared_ptr<const RavenPattern> pattern) { state.setFillPattern(std::move(pattern)); }
    void setFillAlpha(double alpha) { state.fillAlpha = alpha; }
    void setStrokeAlpha(double alpha) { state.strokeAlpha = alpha; }
    void setLineWidth(double width) { state.lineWidth = width; }
    void setLineCap(LineCap cap) { state.lineCap = cap; }
    void setLineJoin(LineJoin join) { state.lineJoin = join; }
    void setMiterLimit(double limit) { state.miterLimit = limit; }
    void setFlatness(double flatness) { state.flatness = std::max(1.0, flatness); }
    void setLineDash(std::vector<double> dash, double phase) { state.setLineDash(std::move(dash), phase); }
    bool getStrokeAdjust() const { return state.strokeAdjust; }
    void setStrokeAdjust(bool adjust) { state.strokeAdjust = adjust; }
    void setOverprintMask(uint32_t mask) { state.overprintMask = mask; }
    void setSoftMask(std::shared_ptr<const RavenBitmap> mask) { state.setSoftMask(std::move(mask)); }
    void setMinLineWidth(double width) { minLineWidth = width; }
    /// Suspends anti-aliasing.
    void setInShading(bool shading) { inShading = shading; }
    /// The bitmap is a group whose corner lies at (alpha0X, alpha0Y) of this backdrop, which must outlive the engine.
    void setInNonIsolatedGroup(const RavenBitmap& alpha0Bitmap, int alpha0X, int alpha0Y);
    /// The backdrop's alpha under a pixel; 0 outside a group or where the backdrop has none.
    uint8_t backdropAlpha(int x, int y) const;
    bool hasBackdropAlpha() const;

    /// The block around all pixels drawn since clearModRegion.
    const PixelBox& getModRegion() const { return m_modRegion; }
    void clearModRegion() { m_modRegion = {bitmap.getWidth(), bitmap.getHeight(), -1, -1}; }
    void updateModX(int x);
    void updateModY(int y);

    /// Prepares a pipe to paint with `pattern`, or with `cSrc` if that is null, and chooses its routine.
    void pipeInit(RavenPipe& pipe, int x, int y, const RavenPattern* pattern, const RavenColor& cSrc, uint8_t aInput,
                  bool usesShape, bool nonIsolatedGroup) const;
    static void pipeSetXY(RavenPipe& pipe, int x, int y);
    /// Steps to the right without painting.
    static void pipeIncX(RavenPipe& pipe, int64_t pixels = 1);
    /// Sends pixels through the pipe's routine and steps past them.
    void pipeRun(RavenPipe& pipe, int64_t pixels = 1);

    void drawSpan(RavenPipe& pipe, int x0, int x1, int y, bool noClip);
    void drawPixel(RavenPipe& pipe, int x, int y, bool noClip);
    /// The anti-aliased drawing operations throw std::logic_error on an engine without anti-aliasing.
    /// This one paints with the coverage that the anti-aliasing buffer holds.
    void drawAALine(RavenPipe& pipe, int x0, int x1, int y);
    /// Paints with as much of the pipe's shape as the clip leaves. The clip's coverage of the row is remembered:
    /// call drawAAPixelInit after changing the clip.
    void drawAAPixel(RavenPipe& pipe, int x, int y);
    void drawAAPixelInit() { aaBufY.reset(); }

private:
    struct Backdrop
    {
        const RavenBitmap* bitmap = nullptr;
        int x = 0;
        int y = 0;
    };

    void fillRow(RavenPipe& pipe, RavenXPathScanner& scanner, int y, bool noClip);
    void fillAARow(RavenPipe& pipe, const RavenXPathScanner& scanner, int y, bool noClip);
    PixelSpan visibleColumns(PixelSpan span) const;
    RavenBitmap& aaBuf();

    std::vector<RavenState> m_savedStates;
    std::optional<RavenBitmap> m_aaBuf; ///< Only with anti-aliasing.
    std::optional<int> aaBufY;          ///< The row whose clip coverage the buffer holds, if it does.
    bool inShading = false;
    PixelBox m_modRegion;
    Backdrop m_backdrop;
};

} // namespace raster
