/// One page of the diagnostic report, and the few kinds of mark that all pages are made of.
#pragma once

#include "vision/colors/filter.h"

#include <string>
#include <string_view>

namespace pdf {
class PdfCanvas;
class PdfDocument;
class PdfFont;
} // namespace pdf

namespace vision {

// In points from the bottom left.
constexpr int kPageWidth = 750;
constexpr int kPageHeight = 800;

struct PagePoint
{
    int x = 0;
    int y = 0;
};

/// From the corner (x, y) to the right and upwards; downwards with a negative height.
struct PageRect
{
    int x = 0;
    int y = 0;
    int width = 0;
    int height = 0;
};

/// Each channel from 0 to 1.
struct Ink
{
    float red = 0;
    float green = 0;
    float blue = 0;
};

constexpr Ink kBlackInk{0, 0, 0};
constexpr Ink kWhiteInk{1, 1, 1};

Ink InkOf(RGB color);

struct TextStyle
{
    float size = 10;
    std::string_view color = "black";
    std::string_view font = "Helvetica";
    int width = 0; ///< Lines are wrapped to this, unless it is 0.
    std::string_view alignment = "left";
};

/// A text hangs down from its top left corner. Any text can be written: what the font lacks becomes "?".
class ReportPage
{
public:
    /// Appends an empty page.
    static ReportPage AddTo(pdf::PdfDocument& document);

    /// Page `number`, counted from 1, to draw more on.
    ReportPage(pdf::PdfDocument& document, int number);

    void Write(std::string_view text, PagePoint at, const TextStyle& style);

    /// Writes as many lines as fit into `height`, and returns the rest.
    std::string WriteWhatFits(std::string_view text, PagePoint at, int height, const TextStyle& style);

    /// Writes all of the text, smaller than `style` says if it would not fit into that room otherwise.
    void WriteShrunkToFit(std::string_view text, PagePoint at, int width, int height, TextStyle style);

    void Fill(const PageRect& rect, Ink ink);
    void Frame(const PageRect& rect);
    void RuleAcross(int y, Ink ink);

    /// Between these two all coordinates and sizes count half.
    void BeginHalfScale();
    void EndHalfScale();

    pdf::PdfDocument& Document() { return *m_document; }
    pdf::PdfCanvas& Canvas() { return *m_canvas; }

private:
    pdf::PdfFont* FontOf(const TextStyle& style);

    pdf::PdfDocument* m_document;
    pdf::PdfCanvas* m_canvas;
};

} // namespace vision
