// The page tree, and the resources of its pages.
#include "pdf/writer/document.h"

namespace pdf {
namespace {

bool HasName(const PdfDict& dict, std::string_view key, std::string_view value)
{
    const auto* name = dict.Find<PdfName>(key);
    return name && name->m_bstrName == value;
}

bool IsInnerNode(const PdfDict& node)
{
    return HasName(node, "Type", "Pages") || (!node.GetObjectByName("Type") && node.GetObjectByName("Kids"));
}

/// The memory of a name in a set, besides its characters.
constexpr size_t kPlaceInSet = 96;

const PdfDict* XObjectsOf(const PdfPage& page)
{
    if (page.m_pXObjectDictObj)
        return &page.m_pXObjectDictObj->m_objAttributes;
    const PdfDict* resources = ResourcesOf(page.m_pResourceObj ? *page.m_pResourceObj : *page.m_pPageObj);
    return resources ? resources->Find<PdfDict>("XObject") : nullptr;
}

} // namespace

void PdfInput::ParseAllPages()
{
    if (m_bParseAllPagesCalled)
        return;
    const PdfIndirectObj* catalog = m_pDoc->m_pCatalogObj;
    const PdfRef* root = catalog ? catalog->m_objAttributes.Find<PdfRef>("Pages") : nullptr;
    if (!root)
        Throw("No /Pages entry in the document catalog.");

    try
    {
        PageAncestors ancestors;
        ParsePages(root, ancestors);
    }
    catch (const PdfException&)
    {
        // The next attempt is to fail in the same way, and not to find half a document.
        m_pDoc->m_ptrPages.clear();
        m_pageTreeNodes.clear();
        throw;
    }
    m_bParseAllPagesCalled = true;
}

void PdfInput::ParsePages(const PdfRef* root, PageAncestors& ancestors)
{
    if (!root)
        return;
    const ReadBudget::Operation operation(m_budget);
    ReadBudget::CheckDepth(ancestors.size());
    if (!m_pageTreeNodes.insert(root->Id()).second)
        Throw("An object occurs twice in the page tree.");

    const enumIndirectType type = ancestors.empty() ? pdfIndirectPageRoot : pdfIndirectDict;
    PdfIndirectObj& node = RequireDictionary(*root, type, "Object cannot be found.");
    if (ancestors.empty())
        m_pDoc->m_pPageRootObj = &node;
    else
        node.m_pParentArrayOfKids = ancestors.back()->m_objAttributes.Find<PdfArray>("Kids");

    PdfDict& attributes = node.m_objAttributes;
    for (const char* box : {"MediaBox", "CropBox", "TrimBox", "BleedBox"})
    {
        // A box written in place is checked where it stands, rather than replaced by a copy of itself.
        const PdfObject* entry = attributes.GetObjectByName(box);
        if (entry && entry->m_nType == pdfArray)
            continue;
        if (std::unique_ptr<PdfObject> sides = RemoveRef(entry, pdfArray))
        {
            m_budget.KeepHeld(ReadBudget::Memory(*sides));
            attributes.Add(std::move(sides));
        }
    }

    if (IsInnerNode(attributes))
        ReadInnerNode(node, ancestors);
    else if (HasName(attributes, "Type", "Page"))
        ReadPage(node, ancestors);
    else
        Throw("This object is neither a /Page nor /Pages.");
}

void PdfInput::ReadInnerNode(PdfIndirectObj& node, PageAncestors& ancestors)
{
    const PdfArray* kids = InlineArray(node, "Kids");
    if (!kids)
    {
        const PdfObject* entry = node.m_objAttributes.GetObjectByName("Kids");
        Throw(entry && entry->m_nType != pdfRef ? "Unexpected object type." : "/Kids entry not found or not valid.");
    }

    const size_t pagesBefore = m_pDoc->m_ptrPages.size();
    ancestors.push_back(&node);
    for (const auto& kid : *kids)
        ParsePages(dynamic_cast<const PdfRef*>(kid.get()), ancestors);
    ancestors.pop_back();

    // Adding and removing pages counts on from here, and the file's own /Count may be indirect, missing or wrong.
    node.m_objAttributes.Emplace<PdfNumber>("Count", static_cast<double>(m_pDoc->m_ptrPages.size() - pagesBefore));
}

void PdfInput::ReadPage(const PdfIndirectObj& node, const PageAncestors& ancestors)
{
    // Each page searches its ancestors for what it inherits.
    for (const PdfIndirectObj* ancestor : ancestors)
        m_budget.Spend(ancestor->m_objAttributes.get_Size());

    m_budget.Keep(AllocatedMemory(sizeof(PdfPage)) + 3 * sizeof(void*));
    PdfPage& page = m_pDoc->GetPages().AddExisting(node.m_objAttributes, ancestors, node.Id());
    ParseResources(page, ancestors);
}

void PdfInput::ParseResources(PdfPage& page, const PageAncestors& ancestors)
{
    const PdfDict* resources = FindResources(page, ancestors);
    if (!resources)
        return;
    m_budget.Spend(resources->get_Size());

    page.m_ptrFontDict = FindCategory(*resources, "Font", page.m_pFontDictObj);
    ReserveNames(page.m_ptrFontDict, m_pDoc->m_listFontNames);
    ReserveNames(FindCategory(*resources, "XObject", page.m_pXObjectDictObj), m_pDoc->m_listXObjectNames);
    FindCategory(*resources, "ColorSpace", page.m_pCSDictObj);
    FindCategory(*resources, "ExtGState", page.m_pGStateDictObj);
}

/// Also tells the page which object holds its resources, if that is not its own.
const PdfDict* PdfInput::FindResources(PdfPage& page, const PageAncestors& ancestors)
{
    const PdfDict& pageDict = page.m_pPageObj->m_objAttributes;
    PdfIndirectObj* provider = InheritedFrom(pageDict, ancestors, "Resources");
    const PdfDict& holder = provider ? provider->m_objAttributes : pageDict;

    if (const auto* ref = holder.Find<PdfRef>("Resources"))
    {
        page.m_pResourceObj = RegisterDictionary(*ref, pdfIndirectResource);
        return page.m_pResourceObj ? &page.m_pResourceObj->m_objAttributes : nullptr;
    }
    const auto* resources = holder.Find<PdfDict>("Resources");
    if (resources)
        page.m_pResourceObj = provider;
    return resources;
}

/// Also sets `ownObject` if the category is an object of its own.
const PdfDict* PdfInput::FindCategory(const PdfDict& resources, std::string_view category, PdfIndirectObj*& ownObject)
{
    const auto* ref = resources.Find<PdfRef>(category);
    if (!ref)
        return resources.Find<PdfDict>(category);
    ownObject = RegisterDictionary(*ref, pdfIndirectDict);
    return ownObject ? &ownObject->m_objAttributes : nullptr;
}

void PdfInput::ReserveNames(const PdfDict* category, ResourceNames& names)
{
    // Thousands of pages may share one dictionary of thousands of names.
    if (!category || !m_reservedCategories.emplace(category, &names).second)
        return;
    for (const auto& entry : *category)
    {
        const std::string& name = *names.emplace(entry->m_bstrType ? *entry->m_bstrType : "").first;
        m_budget.Keep(kPlaceInSet + name.capacity());
    }
}

void PdfInput::ParseXObjects(const PdfPage& page)
{
    const ReadBudget::Operation operation(m_budget);
    if (const PdfDict* xObjects = XObjectsOf(page))
        for (const auto& entry : *xObjects)
            if (const auto* ref = dynamic_cast<const PdfRef*>(entry.get()))
                ParseXObject(*ref);
}

void PdfInput::ParseXObject(const PdfRef& ref)
{
    const std::unique_ptr<PdfObject> object = RemoveRef(&ref);
    const auto* dict = dynamic_cast<const PdfDict*>(object.get());
    if (!dict)
        Throw("XObject does not have a dictionary.");
    if (!HasName(*dict, "Subtype", "Form"))
        return;

    // A form keeps its resources as a page does.
    PdfIndirectObj& form = Register(pdfIndirectPage, ref.Id(), *dict);
    m_budget.Release(ReadBudget::Memory(*dict));
    PdfPage page(*m_pDoc, form);
    ParseResources(page, {});
    m_pDoc->m_ptrIndirectObjectLocations.erase(ref.Id());
}

} // namespace pdf
