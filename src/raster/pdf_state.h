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

class PdfState : public PdfFixedPoint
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
    bool hasSaves() const { return !m_saved.empty(); }

    void clearPath() { m_path = std::make_shared<PdfPath>(); }
    void moveTo(double x, double y);
    void lineTo(double x, double y);
    void curveTo(double x1, double y1, double x2, double y2, double x3, double y3);
    void closePath();
    /// Moves the current point only.
    void shift(double dx, double dy) { m_current.Add(dx, dy); }
    bool isPath() const { return m_path->isPath(); }
    bool isCurPt() const { return m_path->isCurPt(); }
    PdfPath& getPath() { return *m_path; }
    const PdfPath& getPath() const { return *m_path; }
    double getCurX() const { return m_current.x; }
    double getCurY() const { return m_current.y; }

    double GetPageWidth() const { return m_pageWidth; }
    double GetPageHeight() const { return m_pageHeight; }

    const Matrix& getCTM() const { return m_now.ctm; }
    /// Both limit the entries to 1e10 either way.
    void setCTM(double a, double b, double c, double d, double e, double f);
    void concatCTM(double a, double b, double c, double d, double e, double f);
    /// Moves the clip box along.
    void shiftCTM(double tx, double ty);
    Point transform(double x1, double y1) const { return raster::transform(m_now.ctm, {x1, y1}); }
    Point transformDelta(double x1, double y1) const { return raster::transformDelta(m_now.ctm, {x1, y1}); }
    /// A length under the matrix's mean scale.
    double transformWidth(double w) const;

    /// These narrow the clip box to the bounding box of the path, of its stroke, or of a user-space rectangle.
    void clip() { m_now.clipBox.intersect(devicePathBox()); }
    void clipToStrokePath();
    void clipToRect(double xMin, double yMin, double xMax, double yMax);
    Box getClipBBox() const { return m_now.clipBox; }
    Box getUserClipBBox() const;

    double getLineWidth() const { return m_now.lineWidth; }
    void setLineWidth(double width) { m_now.lineWidth = width; }
    LineCap getLineCap() const { return m_now.lineCap; }
    void setLineCap(LineCap lineCap) { m_now.lineCap = lineCap; }
    LineJoin getLineJoin() const { return m_now.lineJoin; }
    void setLineJoin(LineJoin lineJoin) { m_now.lineJoin = lineJoin; }
    double getMiterLimit() const { return m_now.miterLimit; }
    void setMiterLimit(double limit) { m_now.miterLimit = limit; }
    int getFlatness() const { return m_now.flatness; }
    void setFlatness(int flatness) { m_now.flatness = flatness; }
    const PdfLineDash& getLineDash() const { return m_now.lineDash; }
    void setLineDash(std::vector<double> dash, double start) { m_now.lineDash = {std::move(dash), start}; }

    const PdfColor& getFillColor() const { return m_now.fill.color; }
    void setFillColor(const PdfColor& color) { m_now.fill.color = color; }
    PdfGray getFillGray() const { return m_now.fill.space->getGray(m_now.fill.color); }
    PdfRGB getFillRGB() const { return m_now.fill.space->getRGB(m_now.fill.color); }
    double getFillOpacity() const { return m_now.fill.opacity; }
    void setFillOpacity(double opacity) { m_now.fill.opacity = opacity; }
    bool getFillOverprint() const { return m_now.fill.overprint; }

    const PdfColor& getStrokeColor() const { return m_now.stroke.color; }
    void setStrokeColor(const PdfColor& color) { m_now.stroke.color = color; }
    PdfGray getStrokeGray() const { return m_now.stroke.space->getGray(m_now.stroke.color); }
    PdfRGB getStrokeRGB() const { return m_now.stroke.space->getRGB(m_now.stroke.color); }
    double getStrokeOpacity() const { return m_now.stroke.opacity; }
    void setStrokeOpacity(double opacity) { m_now.stroke.opacity = opacity; }
    bool getStrokeOverprint() const { return m_now.stroke.overprint; }

    int getOverprintMode() const { return m_now.overprintMode; }
    enumBlendMode getBlendMode() const { return m_now.blendMode; }
    void setBlendMode(enumBlendMode mode) { m_now.blendMode = mode; }

    const Matrix& getTextMat() const { return m_now.text.matrix; }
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
    void setHorizScaling(double scale) { m_now.text.horizScaling = scale * 0.01; }
    double getHorizScaling() const { return m_now.text.horizScaling; }
    double getCharSpace() const { return m_now.text.charSpace; }
    void setCharSpace(double space) { m_now.text.charSpace = space; }
    double getWordSpace() const { return m_now.text.wordSpace; }
    void setWordSpace(double space) { m_now.text.wordSpace = space; }
    double getLeading() const { return m_now.text.leading; }
    void setLeading(double leading) { m_now.text.leading = leading; }
    double getRise() const { return m_now.text.rise; }
    void setRise(double rise) { m_now.text.rise = rise; }
    int getRender() const { return m_now.text.render; }
    void setRender(int render) { m_now.text.render = render; }
    double getFontSize() const { return m_now.text.fontSize; }

private:
    struct Paint
    {
        PdfColor color;
        std::shared_ptr<const PdfColorSpaceTop> space = std::make_shared<PdfDeviceRGBColorSpace>();
        double opacity = 1;
        bool overprint = false;
    };

    struct TextStyle
    {
        Matrix matrix = kIdentity;
        double charSpace = 0;
        double wordSpace = 0;
        double horizScaling = 1;
        double leading = 0;
        double rise = 0;
        double fontSize = 0;
        int render = 0;
    };

    /// All that a restore takes back.
    struct Settings
    {
        Matrix ctm = kIdentity;
        Box clipBox;
        double lineWidth = 1;
        LineCap lineCap = ravenLineCapButt;
        LineJoin lineJoin = ravenLineJoinMiter;
        double miterLimit = 10;
        int flatness = 1;
        PdfLineDash lineDash;
        Paint fill;
        Paint stroke;
        int overprintMode = 0;
        enumBlendMode blendMode = bmBlendNormal;
        TextStyle text;
    };

    Box devicePathBox() const;

    std::shared_ptr<PdfPath> m_path = std::make_shared<PdfPath>();
    Point m_current;
    Point m_lineStart;
    double m_pageWidth = 0;
    double m_pageHeight = 0;
    Settings m_now;
    std::vector<Settings> m_saved;
};

} // namespace raster
