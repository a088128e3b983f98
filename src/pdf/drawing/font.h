/// One of the standard fonts as a document uses it.
#pragma once

#include "pdf/drawing/rect.h"
#include "pdf/drawing/standard_fonts.h"

#include <string>

namespace pdf {

class PdfDocument;
class PdfStream;

enum class pdfCharSets : int32_t
{
    pdfAnsi = 0,
    pdfDefault = 1,
    pdfSymbol = 2,
    pdfMac = 77,
    pdfShiftJISC = 128,
    pdfHangul = 129,
    pdfJohab = 130,
    pdfGB2312 = 134,
    pdfChineseBig5 = 136,
    pdfGreek = 161,
    pdfTurkish = 162,
    pdfVietnamese = 163,
    pdfHebrew = 177,
    pdfArabic = 178,
    pdfBaltic = 186,
    pdfRussian = 204,
    pdfThai = 222,
    pdfEastEurope = 238,
};
using enum pdfCharSets;

struct GlyphInfo
{
    char32_t m_wcCode;
    uint16_t m_nGlyph; ///< 0 in a standard font, which is addressed by character code.
    uint16_t m_nWidth; ///< In font units.
};

class PdfFont
{
public:
    static constexpr int32_t m_nUnitsPerEm = 1000;

    /// PdfFonts makes fonts.
    PdfFont(PdfDocument& document, const StandardFont& metrics);

    const std::string& get_Face() const { return m_bstrFace; }
    pdfCharSets get_CharSet() const { return m_nCharSet; }

    /// Raises an error for a character above U+00FF.
    GlyphInfo GetCharInfo(char32_t character) const;
    /// Appends the string operand that shows `text`, and returns the text's width in em.
    float UnicodeToGlyph(std::string_view text, PdfStream& operand) const;

    /// Takes the document's first free resource name: "F1", "F2", ...
    void SetIndex();
    /// Puts the font into the file, once, and into the resources of a page if they are given.
    void CreateIndirectObject(PdfIndirectObj* resourceObject, PdfIndirectObj* fontDictObject);
    /// A standard font is not embedded, so there is nothing to cut down.
    void CreateSubset() {}

    std::string m_bstrFace;
    std::string m_bstrFamily;
    pdfCharSets m_nCharSet = pdfAnsi;
    std::string m_szID; ///< The resource name.
    bool m_bDingbatOrSymbol;

    // In font units.
    int32_t m_nDescent;
    int32_t m_nVerticalExtent;
    int32_t m_nAscent;
    int32_t m_nCapHeight;
    PdfRect m_rectFontBox;

private:
    void CreateFontDictionary();

    PdfDocument* m_pDoc;
    std::span<const uint16_t> m_pWidths;
    PdfIndirectObj* m_pFontObj = nullptr;
};

} // namespace pdf
