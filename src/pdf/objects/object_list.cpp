#include "pdf/objects/object_list.h"

#include "pdf/objects/values.h"

#include <algorithm>
#include <stdexcept>
#include <utility>

namespace pdf {
namespace {

auto FindKey(const PdfObjectList& list, std::string_view name)
{
    return std::ranges::find_if(list, [name](const auto& item) { return item->m_bstrType == name; });
}

} // namespace

void PdfObjectList::Add(std::unique_ptr<PdfObject> value)
{
    RemoveByName(value->m_bstrType);
    Append(std::move(value));
}

void PdfObjectList::Insert(std::unique_ptr<PdfObject> value, int64_t before)
{
    if (GetObject(before))
        m_arrItems.insert(begin() + before, std::move(value));
    else
        Add(std::move(value));
}

PdfObject* PdfObjectList::GetObject(int64_t index) const
{
    return index >= 0 && index < std::ssize(m_arrItems) ? m_arrItems[index].get() : nullptr;
}

PdfObject* PdfObjectList::GetObjectByName(std::string_view name) const
{
    const auto found = FindKey(*this, name);
    return found == end() ? nullptr : found->get();
}

void PdfObjectList::RemoveByName(const Key& name)
{
    if (name)
        RemoveAt(FindKey(*this, *name));
}

bool PdfObjectList::RemoveReference(const PdfIndirectObj* target)
{
    return RemoveAt(std::ranges::find_if(*this, [target](const auto& item) {
        const auto* reference = dynamic_cast<const PdfReference*>(item.get());
        return reference && reference->m_pPtr == target;
    }));
}

void PdfObjectList::RemoveRef(int32_t objNum, int32_t genNum)
{
    RemoveAt(std::ranges::find_if(*this, [id = ObjectId{objNum, genNum}](const auto& item) {
        const auto* ref = dynamic_cast<const PdfRef*>(item.get());
        return ref && ref->Id() == id;
    }));
}

void PdfObjectList::RemoveLast()
{
    if (!m_arrItems.empty())
        m_arrItems.pop_back();
}

void PdfObjectList::RemoveByIndex(int64_t index)
{
    if (!GetObject(index))
        throw std::out_of_range("The list has no entry " + std::to_string(index) + ".");
    RemoveAt(begin() + index);
}

bool PdfObjectList::RemoveAt(Items::const_iterator position)
{
    if (position == end())
        return false;
    m_arrItems.erase(position);
    return true;
}

void PdfObjectList::CopyItems(const PdfObjectList& other)
{
    CopyType(other);
    // By index and to a fixed count, because `other` may be this list.
    for (size_t i = 0, count = other.get_Size(); i < count; ++i)
    {
        std::unique_ptr<PdfObject> copy = other.m_arrItems[i]->Copy();
        if (auto* list = dynamic_cast<PdfObjectList*>(copy.get()))
            list->m_pParent = m_pParent;
        if (copy)
            m_arrItems.push_back(std::move(copy));
    }
}

void PdfObjectList::CopyPointers(PdfObjectList& other)
{
    m_arrItems = std::exchange(other.m_arrItems, {});
}

void PdfObjectList::WriteOut(PdfOutput& output) const
{
    for (const auto& item : m_arrItems)
        item->WriteOut(output);
}

} // namespace pdf
