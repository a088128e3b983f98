/// Finds the fonts of a document, and makes each standard font when it is first asked for.
#pragma once

#include "pdf/drawing/font.h"
#include "pdf/drawing/numbered_list.h"

namespace pdf {

/// A view: the fonts themselves belong to the document.
class PdfFonts : public NumberedList<PdfFont>
{
public:
    explicit PdfFonts(PdfDocument& document);

    using NumberedList::get_Item;
    /// The font of that face, in any case of letters; null unless it is a standard face and the set is pdfAnsi.
    PdfFont* get_Item(std::string_view face, pdfCharSets charSet = pdfAnsi);
    /// The standard font of a family in that style, or null if there is none.
    PdfFont* LoadStandardFont(std::string_view family, bool bold, bool italic);

private:
    PdfDocument* m_pDoc;
};

} // namespace pdf
