/*
 * Maintains the attributes of a numbered object and writes the object to the output. Some setters
 * share a lookup that reuses an entry of the right kind or adds one, while others replace the
 * entry outright. Writing first chooses between the contents in memory and a compressed copy, then
 * takes the length from the bytes chosen, and finally puts out dictionary, value and stream in
 * that order.
 */
#include "pdf/objects/indirect_object.h"

#include "pdf/objects/output.h"
#include "pdf/objects/string_value.h"

#include <algorithm>

namespace pdf {
namespace {

// In bytes, and still uncompressed itself: 50 bytes are written as they are, 51 are compressed.
constexpr size_t kLongestUncompressed = 50;

// These roles get a /Length and a stream even when there is no data.
constexpr std::array kRolesWithStream{pdfIndirectContents,  pdfIndirectImage,   pdfIndirectFontFile,
                                      pdfIndirectToUnicode, pdfIndirectXObject, pdfIndirectEmbeddedFile,
                                      pdfIndirectStream};

/// The entry of that name, added as `Value(name, initial...)` if it is missing; null if it is of another kind.
template <class Value, class... Initial>
Value* FindOrAdd(PdfDict& dict, const std::string& name, Initial... initial)
{
    // The untyped lookup comes first, to tell a missing entry from one of another kind. `initial`
    // is used only for a new entry, so callers set the value again for one that was already there.
    return dict.GetObjectByName(name) ? dict.Find<Value>(name) : &dict.Emplace<Value>(name, initial...);
}

template <class List>
List& FindOrAddList(PdfIndirectObj& owner, const std::string& name)
{
    List* list = FindOrAdd<List>(owner.m_objAttributes, name);
    if (!list)
        throw std::bad_cast();
    // Set on each call, so a list that already existed also points to this owner.
    list->m_pParent = &owner;
    return *list;
}

void SetNumber(PdfDict& dict, const std::string& name, double value)
{
    if (auto* number = FindOrAdd<PdfNumber>(dict, name))
        number->m_fValue = value;
}

// Goes down through lists held directly inside one another and tells whether anything was removed.
// Null is allowed and gives false, which RemoveReferencesTo needs for an object without a simple
// value.
bool RemoveNestedReferences(PdfObject* value, const PdfIndirectObj& target)
{
    auto* list = dynamic_cast<PdfObjectList*>(value);
    if (!list)
        return false;

    bool removed = false;
    // Repeats because the same target may be listed more than once, and finishes before the loop
    // below, whose iterators a removal could invalidate.
    while (list->RemoveReference(&target))
        removed = true;
    // `|=` does not short-circuit, so later items are still searched after a hit.
    for (const auto& item : *list)
        removed |= RemoveNestedReferences(item.get(), target);
    return removed;
}

/// Strings and dictionaries end in a delimiter that "endobj" may follow directly.
bool NeedsLineFeed(const PdfObject& value)
{
    // Without the line feed the number 12 would run into the keyword as "12endobj".
    return value.m_nType != pdfString && value.m_nType != pdfDate && !dynamic_cast<const PdfDict*>(&value);
}

} // namespace

PdfIndirectObj::PdfIndirectObj(enumIndirectType type) : m_nType(type)
{
    // The attributes keep this address, which holds because the object cannot be copied.
    m_objAttributes.m_pParent = this;
}

void PdfIndirectObj::AddInt(const std::string& name, int32_t value)
{
    SetNumber(m_objAttributes, name, value);
}

void PdfIndirectObj::AddNumber(const std::string& name, float value)
{
    SetNumber(m_objAttributes, name, value);
}

void PdfIndirectObj::AddName(const std::string& name, const std::string& value)
{
    if (auto* entry = FindOrAdd<PdfName>(m_objAttributes, name, value))
        entry->m_bstrName = value;
}

void PdfIndirectObj::AddReference(const std::string& name, const PdfIndirectObj* target)
{
    if (auto* reference = FindOrAdd<PdfReference>(m_objAttributes, name))
        reference->m_pPtr = target;
}

void PdfIndirectObj::ChangeInt(const std::string& name, int32_t changeBy)
{
    if (auto* number = FindOrAdd<PdfNumber>(m_objAttributes, name))
        number->m_fValue += changeBy;
}

PdfDict& PdfIndirectObj::AddDict(const std::string& name)
{
    return FindOrAddList<PdfDict>(*this, name);
}

PdfArray& PdfIndirectObj::AddArray(const std::string& name)
{
    return FindOrAddList<PdfArray>(*this, name);
}

void PdfIndirectObj::AddBool(const std::string& name, bool value)
{
    m_objAttributes.Emplace<PdfBool>(name, value);
}

void PdfIndirectObj::AddDate(const std::string& name, DateTime value)
{
    m_objAttributes.Emplace<PdfDate>(name, value);
}

void PdfIndirectObj::AddString(const std::string& name, std::string_view text)
{
    m_objAttributes.Emplace<PdfString>(name, text);
}

void PdfIndirectObj::AddString(const std::string& name, const PdfStream& bytes)
{
    m_objAttributes.Emplace<PdfString>(name, bytes);
}

void PdfIndirectObj::AddArrayOfRef(const std::string& name, std::span<const PdfIndirectObj* const> targets)
{
    // The new array replaces any old one, so its parent must be set here, as FindOrAddList does
    // for other lists.
    m_objAttributes.Emplace<PdfArray>(name, targets).m_pParent = this;
}

void PdfIndirectObj::RemoveReferencesTo(const PdfIndirectObj& target)
{
    // `|=` keeps a mark set earlier when nothing is found now.
    m_bModified |= RemoveNestedReferences(&m_objAttributes, target);
    m_bModified |= RemoveNestedReferences(m_pSimpleValue.get(), target);
}

bool PdfIndirectObj::HasStream() const
{
    return std::ranges::find(kRolesWithStream, m_nType) != kRolesWithStream.end();
}

bool PdfIndirectObj::CompressesWhenWritten() const
{
    const bool holdsDrawing = m_nType == pdfIndirectContents || m_nType == pdfIndirectXObject;
    // An object that already names a filter holds encoded data; compressing it again would make
    // that entry wrong.
    return holdsDrawing && m_objStream.get_Length() > kLongestUncompressed &&
           !m_objAttributes.GetObjectByName("Filter");
}

void PdfIndirectObj::WriteOut(PdfOutput& output)
{
    // Only copies are compressed, so that after a save that failed the drawing can go on and be saved again.
    std::optional<PdfDict> compressedAttributes;
    std::optional<PdfStream> compressed;
    if (CompressesWhenWritten())
    {
        compressed.emplace(m_objStream);
        compressed->EncodeFlate();
        compressedAttributes.emplace(true);
        compressedAttributes->CopyItems(m_objAttributes);
        compressedAttributes->Emplace<PdfName>("Filter", "FlateDecode");
    }
    // From here on both names refer either to the compressed copies or to the members, so /Length
    // and /Filter match the bytes that are written.
    PdfDict& attributes = compressedAttributes ? *compressedAttributes : m_objAttributes;
    const PdfStream& data = compressed ? *compressed : m_objStream;
    if (HasStream() || data.get_Length() > 0)
        SetNumber(attributes, "Length", static_cast<double>(data.get_Length()));

    output.Write(std::to_string(m_nObjNumber) + " " + std::to_string(m_nGenNumber) + " obj\n");
    // An object with neither attributes nor a value still gets an empty dictionary, so its body is
    // not blank.
    if (attributes.get_Size() > 0 || !m_pSimpleValue)
        attributes.WriteOut(output);
    if (m_pSimpleValue)
    {
        m_pSimpleValue->WriteOut(output);
        if (NeedsLineFeed(*m_pSimpleValue))
            output.Write("\n");
    }
    if (HasStream())
        data.WriteOut(output);
    output.Write("endobj\n\n");

    // Read after "endobj" and the blank line, so it is the position just behind the signature
    // object.
    if (m_nType == pdfIndirectSignature)
        output.m_nSignatureLocation = output.CurrentLocation();
}

} // namespace pdf
