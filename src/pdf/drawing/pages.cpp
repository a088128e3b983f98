#include "pdf/drawing/pages.h"

#include "pdf/writer/document.h"

#include <algorithm>

namespace pdf {
namespace {

constexpr size_t kKidsPerLine = 10;

bool RefersTo(const PdfObject& value, const PdfIndirectObj& target)
{
    if (const auto* reference = dynamic_cast<const PdfReference*>(&value))
        return reference->m_pPtr == &target;
    const auto* ref = dynamic_cast<const PdfRef*>(&value);
    return ref && ref->Id() == target.Id();
}

void InsertKid(PdfArray& kids, const PdfPage& page, const PdfPage* anchor)
{
    const auto position =
        std::ranges::find_if(kids, [anchor](const auto& kid) { return anchor && RefersTo(*kid, *anchor->m_pPageObj); });
    if (!anchor || position != kids.end())
        kids.Insert(std::make_unique<PdfReference>(kNoKey, page.m_pPageObj), position - kids.begin());
}

} // namespace

PdfPages::PdfPages(PdfDocument& document) : NumberedList(document.m_ptrPages), m_pDoc(&document) {}

PdfPage& PdfPages::Add(float width, float height, int32_t insertBefore)
{
    if (insertBefore != kAtEnd && (insertBefore < 1 || insertBefore > get_Count()))
        AuxException::Throw("InsertBefore argument out of range.", PdfErrors::_ERROR_OUTOFRANGE);
    const PdfPage* anchor = insertBefore == kAtEnd ? nullptr : &get_Item(insertBefore);
    PdfIndirectObj& parent = anchor && anchor->m_pParentObj ? *anchor->m_pParentObj : m_pDoc->PageRoot();

    PdfIndirectObj& object = m_pDoc->AddNewIndirectObject(pdfIndirectPage);
    const auto position = anchor ? begin() + (insertBefore - 1) : end();
    PdfPage& page = **m_pDoc->m_ptrPages.insert(position, std::make_unique<PdfPage>(*m_pDoc, object));
    page.m_pParentObj = &parent;
    if (width != kDefaultSize)
        page.m_ptrMediaBox.set_Right(width);
    if (height != kDefaultSize)
        page.m_ptrMediaBox.set_Top(height);

    object.AddName("Type", "Page");
    object.AddReference("Parent", &parent);
    page.m_ptrMediaBox.AddArray("MediaBox", object);
    AddToPageTree(page, anchor);

    // A new page has its contents stream from the start, drawn on or not.
    page.get_Canvas();
    return page;
}

void PdfPages::AddToPageTree(const PdfPage& page, const PdfPage* anchor)
{
    PdfIndirectObj& parent = *page.m_pParentObj;
    parent.m_bModified = true;
    if (!parent.m_objAttributes.GetObjectByName("Count"))
    {
        parent.AddInt("Count", 1);
        parent.AddArrayOfRef("Kids", std::array{page.m_pPageObj});
    }
    else if (auto* kids = parent.m_objAttributes.Find<PdfArray>("Kids"))
    {
        InsertKid(*kids, page, anchor);
        kids->m_nItemsPerLine = kKidsPerLine;
        GoUpPageTree(&page, 1);
    }
}

void PdfPages::Remove(int32_t index)
{
    const PdfPage& page = get_Item(index);
    GoUpPageTree(&page, -1);
    m_pDoc->RemoveIndirectObject(page.m_pContentsObj);
    m_pDoc->RemoveIndirectObject(page.m_pPageObj);

    const auto position = m_pDoc->m_ptrPages.begin() + (index - 1);
    m_pDoc->m_removedPages.push_back(std::move(*position));
    m_pDoc->m_ptrPages.erase(position);
}

void PdfPages::GoUpPageTree(const PdfPage* page, int32_t increment)
{
    // The /Parent entries of a damaged file may form a loop.
    std::set<const PdfIndirectObj*> visited;
    PdfIndirectObj* node = page ? page->m_pParentObj : nullptr;
    while (node && visited.insert(node).second)
    {
        node->ChangeInt("Count", increment);
        node->m_bModified = true;
        const auto* parent = node->m_objAttributes.Find<PdfRef>("Parent");
        node = parent ? m_pDoc->FindExistingIndirectObj(parent->m_nObjNum, parent->m_nGenNum) : nullptr;
    }
}

} // namespace pdf
