/// Breaks a text into lines and writes them into an open text object.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace pdf {

class PdfCanvas;
class PdfFont;

/// Lengths are in points.
struct TextLayout
{
    float m_fSize;
    int32_t m_nAlignment; ///< PdfParam::PARAM_LEFT, PARAM_RIGHT or PARAM_CENTER.
    std::optional<float> width;
    std::optional<float> height;
    float m_fNextLineOffset; ///< From one baseline to the next; negative is downwards.
    int32_t tabBlanks;
    bool m_bReverseHebrewArabic; ///< Only keeps tabs from being expanded; nothing is reversed.
};

class TextBlock
{
public:
    TextBlock(PdfCanvas& canvas, const PdfFont& font, const TextLayout& layout, std::string_view text);

    /// Writes as many lines as fit and returns the number of characters that they use up.
    size_t Draw();

private:
    /// A width in font units times points, which is thousandths of a point.
    using Measure = int64_t;

    struct Tab
    {
        size_t position; ///< Within the line.
        float gap;       ///< In points.
    };

    struct Line
    {
        size_t start;
        size_t end = 0;  ///< Just past the last character to show.
        size_t next = 0; ///< Where the following line starts.
        Measure width = 0;
        std::vector<Tab> tabs;
    };

    bool HasRoomForLine() const;
    float NextAdvance() const;
    bool Fits(Measure width) const;
    /// Nothing if a character is wider than the block.
    std::optional<Line> BreakLine(size_t start) const;
    Measure AddTab(Line& line, size_t position) const;
    size_t SkipLineBreak(size_t position) const;
    size_t SkipWordBreak(size_t lineStart, size_t wordBreak, bool breakOverflows) const;

    void AppendText(const Line& line);
    void ShowWithTabs(std::u32string_view text, std::vector<Tab> tabs);
    /// Returns the width in points.
    float Show(std::u32string_view text);
    float Indent(float lineWidth) const;
    /// Like Measure, but not cut to a whole number.
    float ScaledWidth(char32_t character) const;

    PdfCanvas& m_canvas;
    const PdfFont* m_pFont;
    TextLayout m_layout;
    std::u32string m_bstrText;
    float m_fTextWidth; ///< The widest line that fits, in the units of Measure.
    float m_depth = 0;  ///< From the top of the block down to the last baseline.
    bool m_bFirstLine = true;
};

} // namespace pdf
