/// The graphics state of a page: its matrix, clip box, styles, colours, text state and current path.
#pragma once

#include "raster/blend_mode.h"
#include "raster/color_space.h"
#include "raster/pdf_path.h"
#include "raster/types.h"

#include <memory>
#include <vector>

namespace raster {

struct PdfLineDash
{
    std::vector<double> dash;
    double start = 0;
};

/// The part of a `PdfState` that a restore takes back.
struct PdfSettings
{
    Matrix m_ctm = kIdentity;
    Box m_clipBox;

    double m_fLineWidth = 1;
    LineCap m_nLineCap = ravenLineCapButt;
    LineJoin m_nLineJoin = ravenLineJoinMiter;
    double m_fMiterLimit = 10;
    int m_nFlatness = 1;
    PdfLineDash m_pLineDash;

    PdfColor m_fillColor;
    PdfColor m_strokeColor;
    std::shared_ptr<const PdfColorSpaceTop> m_fillColorSpace = std::make_shared<PdfDeviceRGBColorSpace>();
    std::shared_ptr<const PdfColorSpaceTop> m_strokeColorSpace = std::make_shared<PdfDeviceRGBColorSpace>();
    double m_fFillOpacity = 1;
    double m_fStrokeOpacity = 1;
    bool m_fillOverprint = false;
    bool m_strokeOverprint = false;
    int m_overprintMode = 0;
    enumBlendMode m_blendMode = bmBlendNormal;

    Matrix m_textMat = kIdentity;
    double m_fCharSpace = 0;
    double m_fWordSpace = 0;
    double m_fHorizScaling = 1;
    double m_fLeading = 0;
    double m_fRise = 0;
    double m_fFontSize = 0;
    int m_nRender = 0;
};

class PdfState : public PdfFixedPoint, private PdfSettings
{
public:
    /// A rotation other than 90, 180 or 270 counts as 0. The page width is rounded up to a multiple of 4 pixels;
    /// one that cannot be (negative, huge, not a number) throws std::out_of_range.
    PdfState(double hDPI, double vDPI, double fLeft, double fBottom, double fRight, double fTop, int rotate,
             bool upsideDown);
    /// A copy has no saves, and shares the current path with its source unless `copyPath` is set.
    PdfState(const PdfState& state, bool copyPath = false);
    PdfState(PdfState&&) = default;
    PdfState& operator=(PdfState&&) = default;
    PdfState copy(bool copyPath = false) const { return {*this, copyPath}; }

    /// Both return the state to go on with, which is this one. A restore takes back everything but the path, the
    /// current point and the line start; without a save it does nothing.
    PdfState& save();
    PdfState& restore();
    bool hasSaves() const { return !m_pSaved.empty(); }

    void clearPath() { m_pPath = std::make_shared<PdfPath>(); }
    void moveTo(double x, double y);
    void lineTo(double x, double y);
    void curveTo(double x1, double y1, double x2, double y2, double x3, double y3);
    void closePath();
    /// Moves the current point only.
    void shift(double dx, double dy) { m_current.Add(dx, dy); }
    bool isPath() const { return m_pPath->isPath(); }
    bool isCurPt() const { return m_pPath->isCurPt(); }
    PdfPath& getPath() { return *m_pPath; }
    const PdfPath& getPath() const { return *m_pPath; }
    double getCurX() const { return m_current.x; }
    double getCurY() const { return m_current.y; }

    double GetPageWidth() const { return m_fPageWidth; }
    double GetPageHeight() const { return m_fPageHeight; }

    const Matrix& getCTM() const { return m_ctm; }
    /// Both limit the entries to 1e10 either way.
    void setCTM(double a, double b, double c, double d, double e, double f);
    void concatCTM(double a, double b, double c, double d, double e, double f);
    /// Moves the clip box along.
    void shiftCTM(double tx, double ty);
    Point transform(double x1, double y1) const { return raster::transform(m_ctm, {x1, y1}); }
    Point transformDelta(double x1, double y1) const { return raster::transformDelta(m_ctm, {x1, y1}); }
    /// A length under the matrix's mean scale.
    double transformWidth(double w) const;

    /// These narrow the clip box to the bounding box of the path, of its stroke, or of a user-space rectangle.
    void clip() { m_clipBox.intersect(devicePathBox()); }
    void clipToStrokePath();
    void clipToRect(double xMin, double yMin, double xMax, double yMax);
    Box getClipBBox() const { return m_clipBox; }
    Box getUserClipBBox() const;

    double getLineWidth() const { return m_fLineWidth; }
    void setLineWidth(double width) { m_fLineWidth = width; }
    LineCap getLineCap() const { return m_nLineCap; }
    void setLineCap(LineCap lineCap1) { m_nLineCap = lineCap1; }
    LineJoin getLineJoin() const { return m_nLineJoin; }
    void setLineJoin(LineJoin lineJoin) { m_nLineJoin = lineJoin; }
    double getMiterLimit() const { return m_fMiterLimit; }
    void setMiterLimit(double limit) { m_fMiterLimit = limit; }
    int getFlatness() const { return m_nFlatness; }
    void setFlatness(int flatness1) { m_nFlatness = flatness1; }
    const PdfLineDash& getLineDash() const { return m_pLineDash; }
    void setLineDash(std::vector<double> dash, double start) { m_pLineDash = {std::move(dash), start}; }

    const PdfColor& getFillColor() const { return m_fillColor; }
    void setFillColor(const PdfColor& color) { m_fillColor = color; }
    PdfGray getFillGray() const { return m_fillColorSpace->getGray(m_fillColor); }
    PdfRGB getFillRGB() const { return m_fillColorSpace->getRGB(m_fillColor); }
    double getFillOpacity() const { return m_fFillOpacity; }
    void setFillOpacity(double opac) { m_fFillOpacity = opac; }
    bool getFillOverprint() const { return m_fillOverprint; }

    const PdfColor& getStrokeColor() const { return m_strokeColor; }
    void setStrokeColor(const PdfColor& color) { m_strokeColor = color; }
    PdfGray getStrokeGray() const { return m_strokeColorSpace->getGray(m_strokeColor); }
    PdfRGB getStrokeRGB() const { return m_strokeColorSpace->getRGB(m_strokeColor); }
    double getStrokeOpacity() const { return m_fStrokeOpacity; }
    void setStrokeOpacity(double opac) { m_fStrokeOpacity = opac; }
    bool getStrokeOverprint() const { return m_strokeOverprint; }

    int getOverprintMode() const { return m_overprintMode; }
    enumBlendMode getBlendMode() const { return m_blendMode; }
    void setBlendMode(enumBlendMode mode) { m_blendMode = mode; }

    const Matrix& getTextMat() const { return m_textMat; }
    void setTextMat(double a, double b, double c, double d, double e, double f);
    Point textTransform(double x1, double y1) const { return raster::transform(getTextMat(), {x1, y1}); }
    Point textTransformDelta(double x1, double y1) const { return raster::transformDelta(getTextMat(), {x1, y1}); }
    /// Sets the line start; textMoveTo also takes the current point there.
    void textSetPos(double tx, double ty) { m_lineStart = {tx, ty}; }
    void textMoveTo(double tx, double ty);
    void textShift(double tx, double ty) { m_current = m_current + textTransformDelta(tx, ty); }
    double getLineX() const { return m_lineStart.x; }
    double getLineY() const { return m_lineStart.y; }

    /// Set in per cent, read as a factor.
    void setHorizScaling(double scale) { m_fHorizScaling = scale * 0.01; }
    double getHorizScaling() const { return m_fHorizScaling; }
    double getCharSpace() const { return m_fCharSpace; }
    void setCharSpace(double space) { m_fCharSpace = space; }
    double getWordSpace() const { return m_fWordSpace; }
    void setWordSpace(double space) { m_fWordSpace = space; }
    double getLeading() const { return m_fLeading; }
    void setLeading(double leading) { m_fLeading = leading; }
    double getRise() const { return m_fRise; }
    void setRise(double rise) { m_fRise = rise; }
    int getRender() const { return m_nRender; }
    void setRender(int render) { m_nRender = render; }
    double getFontSize() const { return m_fFontSize; }

private:
    PdfSettings& settings() { return *this; }
    Box devicePathBox() const;

    std::shared_ptr<PdfPath> m_pPath = std::make_shared<PdfPath>();
    Point m_current;
    Point m_lineStart;
    double m_fPageWidth = 0;
    double m_fPageHeight = 0;
    std::vector<PdfSettings> m_pSaved;
};

} // namespace raster
