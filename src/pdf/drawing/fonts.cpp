/*
 * Finds a font by face among those the document already has, and otherwise makes it from the
 * standard metrics. LoadStandardFont only translates a family and style into a face name and then
 * takes the same path. New fonts go into the list that this view reads, so the next request for
 * the face gets the same object.
 */
#include "pdf/drawing/fonts.h"

#include "pdf/writer/document.h"

namespace pdf {
namespace {

struct Family
{
    std::string_view name;
    std::array<std::string_view, 4> faces; ///< Regular, bold, italic, both; empty where there is none.
};

constexpr std::array<std::string_view, 4> kTimesFaces{"Times-Roman", "Times-Bold", "Times-Italic", "Times-BoldItalic"};

// Times is listed under two spellings that lead to the same faces. Symbol and ZapfDingbats fill
// just the regular slot.
constexpr std::array<Family, 6> kFamilies{{
    {"Times Roman", kTimesFaces},
    {"Times-Roman", kTimesFaces},
    {"Helvetica", {"Helvetica", "Helvetica-Bold", "Helvetica-Oblique", "Helvetica-BoldOblique"}},
    {"Courier", {"Courier", "Courier-Bold", "Courier-Oblique", "Courier-BoldOblique"}},
    {"Symbol", {"Symbol"}},
    {"ZapfDingbats", {"ZapfDingbats"}},
}};

} // namespace

PdfFonts::PdfFonts(PdfDocument& document) : NumberedList(document.m_ptrFonts), m_pDoc(&document) {}

PdfFont* PdfFonts::get_Item(std::string_view face, pdfCharSets charSet)
{
    for (const auto& font : *this)
        if (EqualsIgnoreCase(font->get_Face(), face) && font->get_CharSet() == charSet)
            return font.get();

    for (const StandardFont& metrics : StandardFonts())
    {
        if (charSet != pdfAnsi || !EqualsIgnoreCase(metrics.face, face))
            continue;
        // The list holds pointers, so the address returned here stays valid when the list grows.
        PdfFont& font = *m_pDoc->m_ptrFonts.emplace_back(std::make_unique<PdfFont>(*m_pDoc, metrics));
        // The resource name is claimed at once, because the font dictionary and the page resources
        // are written with it later.
        font.SetIndex();
        return &font;
    }
    return nullptr;
}

PdfFont* PdfFonts::LoadStandardFont(std::string_view family, bool bold, bool italic)
{
    // Bold adds 1 and italic adds 2 to the slot, so Helvetica in both is slot 3,
    // Helvetica-BoldOblique. The faces must stay in that order.
    for (const auto& [name, faces] : kFamilies)
        if (EqualsIgnoreCase(name, family))
            return get_Item(faces[(bold ? 1 : 0) + (italic ? 2 : 0)]);
    return nullptr;
}

} // namespace pdf
