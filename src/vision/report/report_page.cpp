/*
 * Turns texts, positions and styles into calls on a PDF canvas. Text passes through Printable
 * before it is measured or drawn, so both steps see the same characters. A ReportPage holds only
 * pointers: its copies draw on the same page, and the document must outlive them. BeginHalfScale
 * and EndHalfScale save and restore the canvas state, so they must be paired.
 */
#include "vision/report/report_page.h"

#include "pdf/writer/document.h"

#include <algorithm>

namespace vision {
namespace {

char32_t Printable(char32_t character)
{
    if (character == '\t')
        return ' ';
    const bool isLineBreak = character == '\r' || character == '\n';
    // Besides the characters below the space, this covers U+007F to U+009F. These and what lies
    // beyond Latin-1, such as the euro sign, become "?", while an accented Latin-1 letter stays.
    const bool isControl = character < ' ' || (character > '~' && character < U'\u00A0');
    return isLineBreak || (!isControl && character <= pdf::kLastLatin1) ? character : '?';
}

// Replaces character by character and never changes their number, which keeps the positions that
// WriteWhatFits cuts at valid.
std::u32string Printable(std::string_view text)
{
    std::u32string characters = pdf::DecodeUtf8(text);
    for (char32_t& character : characters)
        character = Printable(character);
    return characters;
}

/// In multiples of the font size.
struct TextExtent
{
    float width = 0;
    float height = 0;
};

TextExtent Measure(std::u32string_view text, const pdf::PdfFont& font)
{
    constexpr float kUnitsPerEm = pdf::PdfFont::m_nUnitsPerEm;
    // The descent is a negative number below the baseline and is added once, under the last line.
    // With -207 of 1000 units, two lines measure 0.207 + 2 = 2.207.
    TextExtent extent{.height = static_cast<float>(-font.m_nDescent) / kUnitsPerEm};
    while (!text.empty())
    {
        const std::u32string_view line = text.substr(0, text.find('\n'));
        float width = 0;
        for (const char32_t character : line)
            width += static_cast<float>(font.GetCharInfo(character).m_nWidth) / kUnitsPerEm;
        extent = {std::max(extent.width, width), extent.height + 1};
        // The last line may have no line break after it, and removing more characters than are
        // left is undefined.
        text.remove_prefix(std::min(line.size() + 1, text.size()));
    }
    return extent;
}

pdf::PdfParam OptionsFor(PagePoint at, const TextStyle& style)
{
    pdf::PdfParam options(std::string("color=").append(style.color).append("; alignment=").append(style.alignment));
    options.set_Item("x", at.x);
    options.set_Item("y", at.y);
    options.set_Item("size", style.size);
    if (style.width != 0)
        options.set_Item("width", style.width);
    return options;
}

} // namespace

Ink InkOf(RGB color)
{
    return {color.Red / 255.0f, color.Green / 255.0f, color.Blue / 255.0f};
}

ReportPage ReportPage::AddTo(pdf::PdfDocument& document)
{
    return {document, document.get_Pages().Add(kPageWidth, kPageHeight).get_Index()};
}

ReportPage::ReportPage(pdf::PdfDocument& document, int number)
    : m_document(&document), m_canvas(&document.get_Pages().get_Item(number).get_Canvas())
{}

void ReportPage::Write(std::string_view text, PagePoint at, const TextStyle& style)
{
    pdf::PdfParam options = OptionsFor(at, style);
    m_canvas->DrawText(pdf::EncodeUtf8(Printable(text)), options, FontOf(style));
}

std::string ReportPage::WriteWhatFits(std::string_view text, PagePoint at, int height, const TextStyle& style)
{
    pdf::PdfParam options = OptionsFor(at, style);
    options.set_Item("height", height);
    const std::u32string characters = Printable(text);
    const int written = m_canvas->DrawText(pdf::EncodeUtf8(characters), options, FontOf(style));
    // `written` counts characters, not bytes, so the rest is cut from the decoded text: an
    // accented letter takes two bytes in UTF-8. The rest may be passed in again, as Printable
    // leaves its own output unchanged.
    return pdf::EncodeUtf8(characters.substr(written));
}

void ReportPage::WriteShrunkToFit(std::string_view text, PagePoint at, int width, int height, TextStyle style)
{
    const TextExtent extent = Measure(Printable(text), *FontOf(style));
    // Width and height both grow with the size, so the worse ratio decides, and the 1 keeps text
    // from being enlarged. Text of 20 by 3.2 em at size 25 in a room of 335 by 195 gives 500 / 335
    // and 80 / 195, so the size drops to 16.75. Measure ignores `style.width`, so the callers
    // leave that at 0.
    style.size /= std::max({1.0f, extent.width * style.size / width, extent.height * style.size / height});
    Write(text, at, style);
}

void ReportPage::Fill(const PageRect& rect, Ink ink)
{
    m_canvas->SetFillColor(ink.red, ink.green, ink.blue);
    m_canvas->FillRect(rect.x, rect.y, rect.width, rect.height);
}

void ReportPage::Frame(const PageRect& rect)
{
    m_canvas->SetColor(0, 0, 0);
    m_canvas->DrawRect(rect.x, rect.y, rect.width, rect.height);
}

void ReportPage::RuleAcross(int y, Ink ink)
{
    m_canvas->SetColor(ink.red, ink.green, ink.blue);
    m_canvas->DrawLine(0, y, kPageWidth, y);
}

void ReportPage::BeginHalfScale()
{
    // Saved before scaling, since restoring is what ends the scale. It also undoes colours set in
    // between. Under the scale, the point (800, 1000) lands at (400, 500).
    m_canvas->SaveState();
    m_canvas->SetCTM(0.5f, 0, 0, 0.5f, 0, 0);
}

void ReportPage::EndHalfScale()
{
    m_canvas->RestoreState();
}

pdf::PdfFont* ReportPage::FontOf(const TextStyle& style)
{
    return m_document->get_Fonts().get_Item(style.font);
}

} // namespace vision
