/// Adds, finds and removes the pages of a document, and keeps its page tree in step.
#pragma once

#include "pdf/drawing/numbered_list.h"
#include "pdf/drawing/page.h"

namespace pdf {

/// The nodes of an opened file's page tree that lie above a page, the nearest last.
using PageAncestors = std::vector<PdfIndirectObj*>;

/// The node from which a page inherits the attribute; null if the page has its own, or no node has one.
PdfIndirectObj* InheritedFrom(const PdfDict& pageDict, const PageAncestors& ancestors, std::string_view attribute);

/// A view: the pages themselves belong to the document.
class PdfPages : public NumberedList<PdfPage>
{
public:
    static constexpr float kDefaultSize = -1;
    static constexpr int32_t kAtEnd = -1;

    explicit PdfPages(PdfDocument& document);

    /// Sizes are in points; `insertBefore` is a page number.
    PdfPage& Add(float width, float height, int32_t insertBefore = kAtEnd);
    PdfPage& Add(int32_t insertBefore = kAtEnd) { return Add(kDefaultSize, kDefaultSize, insertBefore); }
    /// Appends a page read from a file.
    PdfPage& AddExisting(const PdfDict& pageDict, const PageAncestors& ancestors, ObjectId id);
    void Remove(int32_t index);

    /// Changes /Count in every node above the page.
    void GoUpPageTree(const PdfPage* page, int32_t increment);

private:
    void AddToPageTree(const PdfPage& page, const PdfPage* anchor);

    PdfDocument* m_pDoc;
};

} // namespace pdf
