/*
 * Hands out resource names and finds the dictionary in which a font or image is entered under its
 * name. A holder of type pdfIndirectResource is itself the resource dictionary, while another
 * holder keeps one under "Resources". ResourcesOf only looks, whereas ResourceDictionary creates
 * what is missing.
 */
#include "pdf/drawing/resources.h"

namespace pdf {
namespace {

/// An entry of another kind, as a damaged file may have, holds no resources and is replaced.
PdfDict& SubDictionary(PdfDict& dict, const std::string& name)
{
    auto* existing = dict.Find<PdfDict>(name);
    return existing ? *existing : dict.Emplace<PdfDict>(name);
}

} // namespace

std::string ClaimResourceName(ResourceNames& used, const std::string& prefix)
{
    // The insertion itself tells whether the name is free: with F1 and F2 used, the prefix F gives
    // F3.
    for (size_t number = 1;; ++number)
        if (const auto [name, isNew] = used.insert(prefix + std::to_string(number)); isNew)
            return *name;
}

const PdfDict* ResourcesOf(const PdfIndirectObj& holder)
{
    const PdfDict& attributes = holder.m_objAttributes;
    return holder.m_nType == pdfIndirectResource ? &attributes : attributes.Find<PdfDict>("Resources");
}

PdfDict& ResourceDictionary(PdfIndirectObj& holder, PdfIndirectObj* categoryObject, const std::string& category)
{
    // The category has an object of its own, so only that one changes and the holder stays
    // unmarked.
    if (categoryObject)
    {
        categoryObject->m_bModified = true;
        return categoryObject->m_objAttributes;
    }

    holder.m_bModified = true;
    PdfDict& attributes = holder.m_objAttributes;
    PdfDict& resources = holder.m_nType == pdfIndirectResource ? attributes : SubDictionary(attributes, "Resources");
    return SubDictionary(resources, category);
}

} // namespace pdf
