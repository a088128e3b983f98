/*
 * Measures and writes text in a standard font, and creates the font's dictionary in the document
 * when it is first needed. SetIndex has to run before CreateIndirectObject, because the resource
 * name goes into the dictionary and is also the key in the page's resources. After that, any
 * number of pages can share the one font object.
 */
#include "pdf/drawing/font.h"

#include "pdf/writer/document.h"

namespace pdf {

// The ascent is computed from two other members, which must therefore be declared before it. A
// descent of -200 with an extent of 900 gives an ascent of 700.
PdfFont::PdfFont(PdfDocument& document, const StandardFont& metrics)
    : m_bstrFace(metrics.face), m_bstrFamily(metrics.family), m_bDingbatOrSymbol(metrics.symbolic),
      m_nDescent(metrics.descent), m_nVerticalExtent(metrics.verticalExtent), m_nAscent(m_nDescent + m_nVerticalExtent),
      m_nCapHeight(metrics.capHeight), m_pDoc(&document), m_pWidths(metrics.widths)
{
    m_rectFontBox.Set(0, static_cast<float>(m_nDescent), 0, static_cast<float>(m_nAscent));
}

GlyphInfo PdfFont::GetCharInfo(char32_t character) const
{
    if (character >= m_pWidths.size())
        AuxException::Throw("Character " + EncodeUtf8(character) + " out of range (font \"" + m_bstrFace + "\").",
                            PdfErrors::_ERROR_TEXTEXTENT);
    return {character, 0, m_pWidths[character]};
}

float PdfFont::UnicodeToGlyph(std::string_view text, PdfStream& operand) const
{
    // The whole text is measured before anything is appended, so a character that raises an error
    // leaves the operand as it was. Widths of 700 and 800 add up to 1500 units, which is returned
    // as 1.5 em.
    int64_t width = 0;
    for (const char32_t character : DecodeUtf8(text))
        width += GetCharInfo(character).m_nWidth;

    PdfOutput literal;
    PdfString(kNoKey, text).WriteOut(literal);
    operand.Append(literal.View());
    return static_cast<float>(width) / m_nUnitsPerEm;
}

void PdfFont::SetIndex()
{
    m_szID = ClaimResourceName(m_pDoc->m_listFontNames, "F");
}

void PdfFont::CreateIndirectObject(PdfIndirectObj* resourceObject, PdfIndirectObj* fontDictObject)
{
    // The dictionary is made once, but the resource entry is written on every call that passes
    // resources, since each page needs its own.
    if (!m_pFontObj)
        CreateFontDictionary();
    if (resourceObject)
    {
        ResourceDictionary(*resourceObject, fontDictObject, "Font").Emplace<PdfReference>(m_szID, m_pFontObj);
        m_pDoc->m_szFontID = m_szID;
    }
}

void PdfFont::CreateFontDictionary()
{
    m_pFontObj = &m_pDoc->AddNewIndirectObject(pdfIndirectFont);
    m_pFontObj->AddName("Type", "Font");
    m_pFontObj->AddName("Subtype", "Type1");
    m_pFontObj->AddName("BaseFont", m_bstrFace);
    m_pFontObj->AddName("Name", m_szID);
    // Symbolic fonts keep their built-in encoding; WinAnsiEncoding would map the codes to Latin
    // characters that they do not have.
    if (!m_bDingbatOrSymbol)
        m_pFontObj->AddName("Encoding", "WinAnsiEncoding");
}

} // namespace pdf
