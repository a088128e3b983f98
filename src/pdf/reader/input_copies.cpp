// Copies of objects in which each reference is replaced by what it points to.
#include "pdf/reader/input.h"

namespace pdf {
namespace {

/// This is what ends a cycle of references.
constexpr int32_t kDeepestLevel = 30;

/// What a copy of the object costs. The data of a stream is shared and costs nothing.
size_t CostOf(const PdfObject& object, size_t depth = 0)
{
    ReadBudget::CheckDepth(depth);
    size_t cost = ReadBudget::kObjectCost + (object.m_bstrType ? (*object.m_bstrType).size() : 0);
    if (const auto* list = dynamic_cast<const PdfObjectList*>(&object))
    {
        for (const auto& item : *list)
            cost += CostOf(*item, depth + 1);
    }
    else if (const auto* string = dynamic_cast<const PdfString*>(&object))
        cost += string->get_Length();
    else if (const auto* name = dynamic_cast<const PdfName*>(&object))
        cost += name->m_bstrName.size();
    else if (const auto* keyword = dynamic_cast<const PdfOther*>(&object))
        cost += keyword->m_bstrValue.size();
    return cost;
}

} // namespace

std::unique_ptr<PdfObject> PdfInput::PaidCopy(const PdfObject& object)
{
    m_budget.Spend(CostOf(object));
    m_budget.Hold(ReadBudget::Memory(object));
    return object.Copy();
}

std::unique_ptr<PdfObject> PdfInput::ParseGenericObject(const PdfRef& ref, int32_t level, StreamList& streams)
{
    const ReadBudget::Operation operation(m_budget);
    std::unique_ptr<PdfObject> object = ParseOriginalGenericObject(ref);
    RemoveAllRefsFromObject(*object, level, streams);
    object->m_ref = ref.Id();
    return object;
}

void PdfInput::RemoveAllRefsFromObject(PdfObject& object, int32_t level, StreamList& streams)
{
    auto* list = dynamic_cast<PdfObjectList*>(&object);
    if (!list || level > kDeepestLevel)
        return;

    const ReadBudget::Operation operation(m_budget);
    for (int64_t i = 0; PdfObject* item = list->GetObject(i); ++i)
    {
        if (const auto* ref = dynamic_cast<const PdfRef*>(item))
            list->Replace(i, Resolve(*ref, level + 1, streams));
        else if (item->m_nType != pdfDictWithStream)
            RemoveAllRefsFromObject(*item, level + 1, streams);
    }
}

std::unique_ptr<PdfObject> PdfInput::Resolve(const PdfRef& ref, int32_t level, StreamList& streams)
{
    if (const auto known = streams.find(ref.Id()); known != streams.end())
    {
        std::unique_ptr<PdfObject> copy = PaidCopy(*known->second);
        copy->m_bstrType = ref.m_bstrType;
        return copy;
    }

    m_budget.Spend(CostOf(ref));
    std::unique_ptr<PdfObject> object = ParseGenericObject(ref, level, streams);
    if (object->m_nType == pdfDictWithStream)
        streams[ref.Id()] = PaidCopy(*object);
    // An object may itself be no more than a reference.
    if (const auto* onward = dynamic_cast<const PdfRef*>(object.get()); onward && level <= kDeepestLevel)
        return Resolve(*onward, level + 1, streams);
    return object;
}

/// A copy of what the page's own dictionary has as its resources; null if it has none.
std::unique_ptr<PdfObject> PdfInput::ResolveResources(const PdfPage& page)
{
    StreamList streams;
    const PdfDict& attributes = page.m_pPageObj->m_objAttributes;
    if (const auto* ref = attributes.Find<PdfRef>("Resources"))
        return ParseGenericObject(*ref, 0, streams);

    std::unique_ptr<PdfObject> resources = RemoveRef(attributes.GetObjectByName("Resources"));
    if (resources)
        RemoveAllRefsFromObject(*resources, 0, streams);
    return resources;
}

std::vector<Bytes> PdfInput::ReadXObjects(const PdfPages& pages, size_t limit)
{
    const ReadBudget::Operation operation(m_budget);
    std::vector<Bytes> found;
    for (const auto& page : pages)
    {
        const std::unique_ptr<PdfObject> resolved = ResolveResources(*page);
        const auto* resources = dynamic_cast<const PdfDict*>(resolved.get());
        const PdfDict* xObjects = resources ? resources->Find<PdfDict>("XObject") : nullptr;
        for (int64_t i = 0; xObjects && xObjects->GetObject(i) && found.size() < limit; ++i)
        {
            const auto* xObject = dynamic_cast<const PdfDictWithStream*>(xObjects->GetObject(i));
            if (!xObject)
                continue;
            // A stream that is listed under many names is decoded once, but copied for each.
            m_budget.CountDecoded(xObject->GetStream().get_Length());
            found.push_back(xObject->GetStream().ToBytes());
        }
    }
    return found;
}

} // namespace pdf
