/*
 * Keeps two structures in step: the document's flat list of pages, which gives the page numbers,
 * and the tree of nodes with Kids and Count that is written to the file. Adding a page changes
 * both, and removing one lowers the counts on the way up to the root. Boxes and rotation may be
 * inherited from the nodes above a page, so its parent must be set before anything is looked up or
 * counted.
 */
#include "pdf/drawing/pages.h"

#include "pdf/writer/document.h"

#include <algorithm>

namespace pdf {
namespace {

constexpr size_t kKidsPerLine = 10;

// A kid may be a PdfReference, which points at its object, or a PdfRef, which holds only an object
// number and generation. Each kind needs its own comparison.
bool RefersTo(const PdfObject& value, const PdfIndirectObj& target)
{
    if (const auto* reference = dynamic_cast<const PdfReference*>(&value))
        return reference->m_pPtr == &target;
    const auto* ref = dynamic_cast<const PdfRef*>(&value);
    return ref && ref->Id() == target.Id();
}

void InsertKid(PdfArray& kids, const PdfPage& page, const PdfPage* anchor)
{
    // Without an anchor the search matches nothing and ends at the end of the array, so the page
    // is appended.
    const auto position =
        std::ranges::find_if(kids, [anchor](const auto& kid) { return anchor && RefersTo(*kid, *anchor->m_pPageObj); });
    if (!anchor || position != kids.end())
        kids.Insert(std::make_unique<PdfReference>(kNoKey, page.m_pPageObj), position - kids.begin());
}

/// Goes up through the nodes that list each other. The /Parent entries of a damaged file may point anywhere.
PageAncestors AncestorsOf(const PdfPage& page)
{
    std::set<const PdfIndirectObj*> visited;
    PageAncestors nodes;
    // The insertion fails for a node that was seen before, which ends the walk if the parents form
    // a circle.
    for (PdfIndirectObj* node = page.m_pParentObj; node && visited.insert(node).second;)
    {
        nodes.push_back(node);
        node = node->m_pParentArrayOfKids ? node->m_pParentArrayOfKids->m_pParent : nullptr;
    }
    // The nodes were collected from the page upwards. Callers such as InheritedFrom expect the
    // root first and the direct parent last.
    std::ranges::reverse(nodes);
    return nodes;
}

/// A new page is upright and shown whole, whatever the nodes of an opened file hand down to their old pages.
void OverrideInheritedView(PdfPage& page)
{
    // The page gets an entry of its own only where a node above supplies one. In a tree without
    // such entries nothing extra is written.
    const PageAncestors ancestors = AncestorsOf(page);
    const PdfDict& attributes = page.m_pPageObj->m_objAttributes;
    if (InheritedFrom(attributes, ancestors, "CropBox"))
        page.get_CropBox().SetRect(&page.m_ptrMediaBox);
    if (InheritedFrom(attributes, ancestors, "Rotate"))
        page.set_Rotate(0);
}

/// The page's own attribute, or else the one it inherits; null also if that is of another kind.
template <class Value>
const Value* Inherited(const PdfDict& pageDict, const PageAncestors& ancestors, std::string_view name)
{
    // A null provider means that the page has the attribute itself or that nobody has it. Looking
    // in the page's own dictionary is right in both cases: it finds the value or returns null.
    const PdfIndirectObj* provider = InheritedFrom(pageDict, ancestors, name);
    return (provider ? provider->m_objAttributes : pageDict).Find<Value>(name);
}

/// Leaves the box alone unless the array is four numbers.
void SetBox(PdfRect& box, const PdfArray* array)
{
    // The numbers are gathered here first, so that a bad fourth entry cannot leave the box half
    // changed.
    std::array<float, 4> sides{};
    if (!array || array->get_Size() != sides.size())
        return;
    for (int64_t i = 0; i < std::ssize(sides); ++i)
    {
        const auto* number = dynamic_cast<const PdfNumber*>(array->GetObject(i));
        if (!number)
            return;
        sides[i] = number->ToFloat();
    }
    box.Set(sides[0], sides[1], sides[2], sides[3]);
}

} // namespace

// Returns the node that supplies the attribute, or null if the page has its own or no node has
// one. The list runs from the root down, so it is searched from the back and the nearest node
// wins: Rotate 0 on the parent hides Rotate 90 on the root.
PdfIndirectObj* InheritedFrom(const PdfDict& pageDict, const PageAncestors& ancestors, std::string_view attribute)
{
    if (pageDict.GetObjectByName(attribute))
        return nullptr;
    const auto found = std::find_if(ancestors.rbegin(), ancestors.rend(), [attribute](const PdfIndirectObj* node) {
        return node->m_objAttributes.GetObjectByName(attribute);
    });
    return found == ancestors.rend() ? nullptr : *found;
}

PdfPages::PdfPages(PdfDocument& document) : NumberedList(document.m_ptrPages), m_pDoc(&document) {}

PdfPage& PdfPages::Add(float width, float height, int32_t insertBefore)
{
    if (insertBefore != kAtEnd && (insertBefore < 1 || insertBefore > get_Count()))
        AuxException::Throw("InsertBefore argument out of range.", PdfErrors::_ERROR_OUTOFRANGE);
    const PdfPage* anchor = insertBefore == kAtEnd ? nullptr : &get_Item(insertBefore);
    // A page inserted before another becomes its sibling under the same node; otherwise it goes
    // under the root.
    PdfIndirectObj& parent = anchor && anchor->m_pParentObj ? *anchor->m_pParentObj : m_pDoc->PageRoot();

    PdfIndirectObj& object = m_pDoc->AddNewIndirectObject(pdfIndirectPage);
    // Page numbers start at 1: inserting before page 3 gives begin() + 2, and the old page 3
    // becomes page 4. The anchor pointer survives the insertion, because the list moves only the
    // owning pointers and not the pages.
    const auto position = anchor ? begin() + (insertBefore - 1) : end();
    PdfPage& page = **m_pDoc->m_ptrPages.insert(position, std::make_unique<PdfPage>(*m_pDoc, object));
    page.m_pParentObj = &parent;
    // The count already includes the new page, so for an appended page it is the page's number.
    page.m_nIndex = anchor ? insertBefore : get_Count();
    // A new box starts at 0, 0, so its right and top edges equal the width and height.
    if (width != kDefaultSize)
        page.m_ptrMediaBox.set_Right(width);
    if (height != kDefaultSize)
        page.m_ptrMediaBox.set_Top(height);

    object.AddName("Type", "Page");
    object.AddReference("Parent", &parent);
    page.m_ptrMediaBox.AddArray("MediaBox", object);
    // The parent and the final media box have to be in place by now: the first is where the search
    // for inherited entries starts, and the second is copied into the crop box.
    OverrideInheritedView(page);
    AddToPageTree(page, anchor);

    // A new page has its contents stream from the start, drawn on or not.
    page.get_Canvas();
    return page;
}

// Takes over a page of an opened file. The ancestors run from the root to the node that lists the
// page; they may be empty, and then the page has no parent.
PdfPage& PdfPages::AddExisting(const PdfDict& pageDict, const PageAncestors& ancestors, ObjectId id)
{
    PdfIndirectObj& object = m_pDoc->AddExistingIndirectObject(pdfIndirectPage, id, pageDict);
    PdfPage& page = *m_pDoc->m_ptrPages.emplace_back(std::make_unique<PdfPage>(*m_pDoc, object));
    page.m_bExisting = true;
    page.m_nIndex = get_Count();

    // The parent is the node that lists the page. A wrong /Parent would have an unrelated object overwritten.
    if (!ancestors.empty())
    {
        page.m_pParentObj = ancestors.back();
        object.m_pParentArrayOfKids = page.m_pParentObj->m_objAttributes.Find<PdfArray>("Kids");
    }

    SetBox(page.m_ptrMediaBox, Inherited<PdfArray>(pageDict, ancestors, "MediaBox"));
    // The media box is the default for the crop box, so it is copied after it has been read and
    // before a CropBox entry can replace it.
    page.m_ptrCropBox.SetRect(&page.m_ptrMediaBox);
    SetBox(page.m_ptrCropBox, Inherited<PdfArray>(pageDict, ancestors, "CropBox"));
    SetBox(page.m_ptrTrimBox, Inherited<PdfArray>(pageDict, ancestors, "TrimBox"));
    SetBox(page.m_ptrBleedBox, Inherited<PdfArray>(pageDict, ancestors, "BleedBox"));
    // The member is assigned directly, because set_Rotate would mark the page as modified and
    // raise an error for an angle that is not a multiple of 90.
    if (const auto* rotate = Inherited<PdfNumber>(pageDict, ancestors, "Rotate"))
        page.m_nRotate = Truncate(rotate->m_fValue);
    return page;
}

void PdfPages::AddToPageTree(const PdfPage& page, const PdfPage* anchor)
{
    PdfIndirectObj& parent = *page.m_pParentObj;
    parent.m_bModified = true;
    // A node without a Count has no kids yet, so both entries are created with this page as the
    // first. Otherwise the page joins the existing Kids, and GoUpPageTree raises the count of the
    // parent and of the nodes above it.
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
    // The page is kept instead of destroyed, so pointers to it that callers still hold stay valid;
    // get_Index then returns 0 for it. The erase below removes just the emptied slot.
    m_pDoc->m_removedPages.push_back(std::move(*position));
    m_pDoc->m_ptrPages.erase(position);
}

// Count in a page tree node covers the pages at all levels below it, so a change has to reach each
// ancestor. For a page under node A under the root, adding it raises both A and the root by 1.
// Each node is marked as modified along with its new count.
void PdfPages::GoUpPageTree(const PdfPage* page, int32_t increment)
{
    if (!page)
        return;
    for (PdfIndirectObj* node : AncestorsOf(*page))
    {
        node->ChangeInt("Count", increment);
        node->m_bModified = true;
    }
}

} // namespace pdf
