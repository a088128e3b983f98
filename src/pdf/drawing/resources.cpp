#include "pdf/drawing/resources.h"

namespace pdf {

std::string ClaimResourceName(ResourceNames& used, const std::string& prefix)
{
    for (size_t number = 1;; ++number)
        if (const auto [name, isNew] = used.insert(prefix + std::to_string(number)); isNew)
            return *name;
}

PdfDict& ResourceDictionary(PdfIndirectObj& holder, PdfIndirectObj* categoryObject, const std::string& category)
{
    if (categoryObject)
    {
        categoryObject->m_bModified = true;
        return categoryObject->m_objAttributes;
    }

    holder.m_bModified = true;
    PdfDict& resources = holder.m_nType == pdfIndirectResource ? holder.m_objAttributes : holder.AddDict("Resources");
    auto* existing = resources.Find<PdfDict>(category);
    return existing ? *existing : resources.Emplace<PdfDict>(category);
}

} // namespace pdf
