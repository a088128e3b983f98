/*
 * Writes the four edges into a host dictionary whenever Set or a setter built on it changes them.
 * Assigning a field directly writes nothing until Update is called. The host is not owned and must
 * outlive the binding.
 */
#include "pdf/drawing/rect.h"

#include "pdf/objects/indirect_object.h"

namespace pdf {

void PdfRect::Set(float left, float bottom, float right, float top)
{
    m_fLeft = left;
    m_fBottom = bottom;
    m_fRight = right;
    m_fTop = top;
    Update();
}

void PdfRect::SetRect(const PdfRect* other)
{
    if (other)
        Set(other->m_fLeft, other->m_fBottom, other->m_fRight, other->m_fTop);
}

void PdfRect::Update() const
{
    if (m_pHostObj)
        AddArray(m_bstrName, *m_pHostObj);
}

PdfRect& PdfRect::Bind(const std::string& name, PdfIndirectObj* host)
{
    m_bstrName = name;
    m_pHostObj = host;
    return *this;
}

void PdfRect::AddArray(const std::string& name, PdfIndirectObj& host) const
{
    // The old entry goes first, so that the new array replaces it.
    host.m_objAttributes.RemoveByName(name);
    host.AddArray(name).AddNumbers({m_fLeft, m_fBottom, m_fRight, m_fTop});
    host.m_bModified = true;
}

} // namespace pdf
