/// The drawing surface of a page: each call appends operators to the page's contents stream.
#pragma once

#include "pdf/drawing/param.h"
#include "pdf/objects/text.h"

namespace pdf {

class PdfDocument;
class PdfFont;
class PdfImage;
class PdfIndirectObj;
class PdfPage;

/// Coordinates are points from the page's lower left corner; colour components run from 0 to 1.
class PdfCanvas
{
public:
    /// Without a contents stream everything drawn is dropped.
    PdfCanvas(PdfPage& page, PdfIndirectObj* contents) : m_pPage(&page), m_pContentsObj(contents) {}

    // Raw operators. They neither open nor close a path as far as the operations below can tell.
    void Append(std::string_view line);
    void AppendNoLF(std::string_view text) { Append(AsBytes(text)); }
    void Append(ByteView bytes);
    void AppendFormatted(std::string_view command, std::span<const float> operands);
    void AppendFormatted(std::string_view command, std::initializer_list<float> operands);
    std::string get_Value() const;
    void Clear();

    void SaveState() { Append("q"); }
    void RestoreState() { Append("Q"); }
    void SetCTM(float a, float b, float c, float d, float e, float f) { AppendFormatted("cm", {a, b, c, d, e, f}); }
    void CTM(float a, float b, float c, float d, float e, float f) { SetCTM(a, b, c, d, e, f); }

    // These open a path.
    void MoveTo(float x, float y);
    void AddRect(float x, float y, float width, float height);
    void AddEllipse(float x, float y, float rx, float ry);

    // These raise "Path undefined." unless a path is open. Painting and clipping use the path up.
    void CheckEmpty() const;
    void LineTo(float x, float y);
    void AddCurve(float x1, float y1, float x2, float y2, float x3, float y3);
    void Stroke() { Paint("S"); }
    void Fill(bool evenOdd = false) { Paint(evenOdd ? "f*" : "f"); }
    void FillStroke(bool evenOdd = false) { Paint(evenOdd ? "B*" : "B"); }
    void Clip(bool evenOdd = false) { Paint(evenOdd ? "W*\nn" : "W\nn"); }

    void ClosePath() { Append("h"); }
    void AbandonPath();

    /// Also strokes a path that was left open; the other shapes abandon it.
    void DrawLine(float x1, float y1, float x2, float y2);
    void DrawRect(float x, float y, float width, float height);
    void FillRect(float x, float y, float width, float height);
    void DrawEllipse(float x, float y, float rx, float ry);
    void FillEllipse(float x, float y, float rx, float ry);

    /// The colour of strokes.
    void SetColor(float r, float g, float b) { AppendColor("RG", r, g, b); }
    void SetFillColor(float r, float g, float b) { AppendColor("rg", r, g, b); }
    float get_LineWidth() const { return m_fLineWidth; }
    void set_LineWidth(float width);
    int32_t get_LineCap() const { return m_nLineCap; }
    void set_LineCap(int32_t cap);
    int32_t get_LineJoin() const { return m_nLineJoin; }
    void set_LineJoin(int32_t join);
    /// -1 until it is set.
    float get_MiterLimit() const { return m_fMiter; }
    void set_MiterLimit(float limit);
    /// Options: Color or r, g, b; FillColor or fr, fg, fb; LineWidth, LineCap, LineJoin, MiterLimit; Dash1 to Dash10
    /// with DashPhase.
    void SetParams(ParamArgument options);

    /// Draws a block of text whose top left corner is at the options X and Y. Further options: Size, Color, Angle,
    /// Rendering, Width (wraps the lines), Alignment, Height, Spacing, Tab, ReverseHebrewArabic.
    /// Returns how many characters, not bytes, were drawn before Height or a character wider than Width ended it.
    int32_t DrawText(std::string_view text, ParamArgument options, PdfFont* font);
    void BeginText() { Append("BT"); }
    void EndText() { Append("ET"); }
    void SelectFont(std::string_view resourceName, float size);
    void TextTo(float x, float y) { AppendFormatted("Td", {x, y}); }
    void SetTM(float a, float b, float c, float d, float e, float f) { AppendFormatted("Tm", {a, b, c, d, e, f}); }
    void Tm(float a, float b, float c, float d, float e, float f) { SetTM(a, b, c, d, e, f); }
    void TextRise(float rise) { AppendFormatted("Ts", {rise}); }
    /// The standard fonts have no Arabic letters, so the text comes back as it is.
    static std::string ReshapeArabic(std::string_view text) { return std::string(text); }

    /// Draws the image, a point for each pixel, with its lower left corner at the options X and Y. Further options:
    /// ScaleX, ScaleY, Angle.
    void DrawImage(const PdfImage* image, ParamArgument options);
    void DoImage(std::string_view resourceName);

private:
    void Paint(std::string_view command);
    void AbandonOpenPath();
    void AppendColor(std::string_view command, float r, float g, float b);
    PdfIndirectObj& ResourceHolder() const;

    PdfPage* m_pPage;
    PdfIndirectObj* m_pContentsObj;
    bool m_bPathEmpty = true;
    float m_fLineWidth = 1;
    int32_t m_nLineCap = 0;
    int32_t m_nLineJoin = 0;
    float m_fMiter = -1;
};

} // namespace pdf
