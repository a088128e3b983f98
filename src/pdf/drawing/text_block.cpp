/*
 * Lays out a decoded text line by line and writes it to the canvas. Draw asks HasRoomForLine, lets
 * BreakLine choose the end of the line, and passes the result to AppendText, until the text or the
 * height is used up. Widths are summed in the units of Measure and turned into points only for
 * output. The depth and the first-line flag carry the vertical position from line to line, and
 * each line undoes its own sideways moves, so the next one starts at the left edge.
 */
#include "pdf/drawing/text_block.h"

#include "pdf/drawing/canvas.h"
#include "pdf/drawing/font.h"
#include "pdf/objects/numbers.h"
#include "pdf/objects/stream.h"

#include <algorithm>
#include <stdexcept>

namespace pdf {
namespace {

constexpr float kUnitsPerEm = PdfFont::m_nUnitsPerEm;
// In the units of Measure, unlike the width in the layout, which is in points.
constexpr float kDefaultWidthLimit = 16777215;
constexpr size_t kMostTabs = 98;

bool IsLineBreak(char32_t character)
{
    return character == '\r' || character == '\n';
}

} // namespace

// The text is copied, but the canvas and the font are only referred to and must outlive the block.
// Positions count decoded characters, not bytes.
TextBlock::TextBlock(PdfCanvas& canvas, const PdfFont& font, const TextLayout& layout, std::string_view text)
    : m_canvas(canvas), m_pFont(&font), m_layout(layout), m_bstrText(DecodeUtf8(text)),
      m_fTextWidth(layout.width ? *layout.width * kUnitsPerEm : kDefaultWidthLimit)
{}

size_t TextBlock::Draw()
{
    size_t start = 0;
    while (start < m_bstrText.size() && HasRoomForLine())
    {
        const std::optional<Line> line = BreakLine(start);
        if (!line)
            break;
        AppendText(*line);
        start = line->next;
    }
    return start;
}

bool TextBlock::HasRoomForLine() const
{
    if (!m_layout.height)
        return true;
    // The descent keeps the bottom of the letters inside the block: at 1000 units per em, a
    // descent of -200, size 10 and height 100 allow baselines down to 98.
    const float lowestBaseline =
        *m_layout.height + static_cast<float>(m_pFont->m_nDescent) * m_layout.m_fSize / kUnitsPerEm;
    return m_depth + NextAdvance() <= lowestBaseline;
}

// The first baseline lies one font size below the top. Later ones follow the line offset, whose
// sign is turned because depth grows downwards.
float TextBlock::NextAdvance() const
{
    return m_bFirstLine ? m_layout.m_fSize : -m_layout.m_fNextLineOffset;
}

// With characters 10 wide and a limit of 35, "ab cd" overflows at "c". The line then ends at the
// blank with width 20, and the next one starts at "c".
std::optional<TextBlock::Line> TextBlock::BreakLine(size_t start) const
{
    Line line{start};
    std::optional<size_t> wordBreak;
    Measure widthAtBreak = 0;

    for (size_t i = start; i < m_bstrText.size(); ++i)
    {
        const char32_t character = m_bstrText[i];
        Measure width = Truncate(ScaledWidth(character));
        if (!Fits(width))
            return std::nullopt;
        if (IsLineBreak(character))
            return Line{start, i, SkipLineBreak(i), line.width, line.tabs};

        if (character == ' ' || character == '\t')
        {
            // Recorded before the blank or tab is added, so the width at the break leaves it out.
            // A blank that itself overflows can thus still serve as the break.
            wordBreak = i;
            widthAtBreak = line.width;
        }
        if (character == '\t' && !m_layout.m_bReverseHebrewArabic)
            width = AddTab(line, i);

        if (Fits(line.width + width))
            line.width += width;
        else if (wordBreak)
            return Line{start, *wordBreak, SkipWordBreak(start, *wordBreak, *wordBreak == i), widthAtBreak, line.tabs};
        else
            return Line{start, i, i, line.width, line.tabs};
    }
    line.end = line.next = m_bstrText.size();
    return line;
}

bool TextBlock::Fits(Measure width) const
{
    return static_cast<float>(width) <= m_fTextWidth;
}

TextBlock::Measure TextBlock::AddTab(Line& line, size_t position) const
{
    if (line.tabs.size() == kMostTabs)
        throw std::out_of_range("A line of text holds at most 98 tabs.");

    // The quotient keeps its fraction, so a tab is one whole step wide wherever it stands.
    const float step = static_cast<float>(m_layout.tabBlanks) * ScaledWidth(' ');
    const auto before = static_cast<float>(line.width);
    // A step is 0 if tabs count no blanks or the blank has no width, and must not be divided by.
    const Measure width = step == 0 ? 0 : Truncate((before / step + 1) * step - before);
    line.tabs.push_back({position - line.start, static_cast<float>(width) / kUnitsPerEm});
    return width;
}

size_t TextBlock::SkipLineBreak(size_t position) const
{
    // "\r\n" is one break. At the end of the text the comparison just sees fewer characters.
    return position + (m_bstrText.compare(position, 2, U"\r\n") == 0 ? 2 : 1);
}

size_t TextBlock::SkipWordBreak(size_t lineStart, size_t wordBreak, bool breakOverflows) const
{
    // If only blanks follow, the search gives npos, and the minimum keeps the index within the
    // text.
    const size_t next = std::min(m_bstrText.find_first_not_of(' ', wordBreak + 1), m_bstrText.size() - 1);
    // A tab wider than the block would start its own line again and again.
    if (next == lineStart)
        return m_bstrText.size();
    // The line has just been broken, so a line break right here must not add an empty one.
    return breakOverflows && IsLineBreak(m_bstrText[next]) ? SkipLineBreak(next) : next;
}

void TextBlock::AppendText(const Line& line)
{
    std::u32string_view text = std::u32string_view(m_bstrText).substr(line.start, line.end - line.start);
    auto width = static_cast<float>(line.width);
    // Trailing blanks would shift right-aligned and centred lines to the left.
    for (; text.ends_with(' '); text.remove_suffix(1))
        width -= ScaledWidth(' ');

    const float indent = Indent(width);
    m_canvas.TextTo(indent, -NextAdvance());
    m_depth += NextAdvance();
    // Cleared only after both uses of NextAdvance, so that the move and the depth agree.
    m_bFirstLine = false;

    if (!line.tabs.empty())
        ShowWithTabs(text, line.tabs);
    else if (!text.empty())
        Show(text);
    if (indent > 0)
        m_canvas.TextTo(-indent, 0);
}

void TextBlock::ShowWithTabs(std::u32string_view text, std::vector<Tab> tabs)
{
    float x = 0;
    const auto moveRight = [&](float distance) {
        m_canvas.TextTo(distance, 0);
        x += distance;
    };

    // A closing entry without a gap makes the loop show what follows the last tab. "a\tb" shows
    // "a", moves by its width and the gap, then shows "b".
    tabs.push_back({text.size(), 0});
    size_t from = 0;
    for (const Tab& tab : tabs)
    {
        // The tab at which the line was wrapped lies beyond its end.
        const size_t to = std::min(tab.position, text.size());
        // Nothing lies between two tabs in a row. Showing text does not shift the origin of the
        // next move, so its width is added here.
        if (from < to)
            moveRight(Show(text.substr(from, to - from)));
        moveRight(tab.gap);
        from = tab.position + 1;
    }
    m_canvas.TextTo(-x, 0);
}

float TextBlock::Show(std::u32string_view text)
{
    PdfStream operand;
    // The font writes the string operand and returns the width in ems, hence the factor below.
    const float em = m_pFont->UnicodeToGlyph(EncodeUtf8(text), operand);
    m_canvas.Append(operand.View());
    m_canvas.Append(" Tj");
    return em * m_layout.m_fSize;
}

float TextBlock::Indent(float lineWidth) const
{
    if (m_layout.m_nAlignment == PdfParam::PARAM_LEFT)
        return 0;
    // A line of 60 points in a block of 100 leaves 40: right-aligned text moves by 40, centred
    // text by 20.
    const float slack = (m_fTextWidth - lineWidth) / kUnitsPerEm;
    return m_layout.m_nAlignment == PdfParam::PARAM_CENTER ? slack / 2 : slack;
}

float TextBlock::ScaledWidth(char32_t character) const
{
    return static_cast<float>(m_pFont->GetCharInfo(character).m_nWidth) * m_layout.m_fSize;
}

} // namespace pdf
