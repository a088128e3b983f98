// The header, the catalog and the information dictionary, and how PdfInput fetches single objects.
#include "pdf/reader/input.h"

#include "pdf/writer/document.h"

namespace pdf {
namespace {

constexpr std::string_view kSignature = "%PDF-";
constexpr size_t kVersionLength = 3;
// Well above the 8 bytes of signature and version, so ParsePDFVersion can slice both from the
// buffer once this length is checked.
constexpr size_t kShortestFile = 20;
/// An indirect object with its place in the document's list and map.
constexpr size_t kIndirectObjectMemory = sizeof(PdfIndirectObj) + 128;

std::string TextEntry(const PdfDict& dict, std::string_view name)
{
    // A missing entry and an empty string both end up as an empty text.
    const auto* string = dict.Find<PdfString>(name);
    return string ? string->ToString() : "";
}

DateTime DateEntry(const PdfDict& dict, std::string_view name)
{
    const auto* string = dict.Find<PdfString>(name);
    return string ? string->ToDate() : kEarliestDate;
}

std::string Numbers(ObjectId id)
{
    return std::to_string(id.number) + " " + std::to_string(id.generation);
}

} // namespace

// The order matters: ParseCatalog starts from the document's trailer and fetches objects by their
// offsets in the xref table.
void PdfInput::Parse()
{
    ParsePDFVersion();
    ParseXRef();
    ParseCatalog();
}

void PdfInput::ParsePDFVersion()
{
    SetPointer(0);
    // The length is tested first because taking the signature from a shorter buffer would be out
    // of bounds. Case is ignored, so "%pdf-1.4" passes too and gives the version "1.4".
    if (m_szBuffer.size() < kShortestFile ||
        !EqualsIgnoreCase(AsChars(m_szBuffer.first(kSignature.size())), kSignature))
        Throw("PDF file signature not found.");
    m_pDoc->m_bstrOriginalVersion = TextFromUtf8(m_szBuffer.subspan(kSignature.size(), kVersionLength));
}

void PdfInput::ParseCatalog()
{
    const ReadBudget::Operation operation(m_budget);
    PdfDocument& document = *m_pDoc;
    const PdfRef* root = document.m_pTrailer ? document.m_pTrailer->Find<PdfRef>("Root") : nullptr;
    if (!root)
        Throw("/Root entry not found in the trailer.");
    document.m_pCatalogObj = &RequireDictionary(*root, pdfIndirectCatalog, "/Root object cannot be found.");

    // The information dictionary may be missing, but a reference to one that is not in use or not
    // a dictionary stops the reading.
    if (const auto* info = document.m_pTrailer->Find<PdfRef>("Info"))
    {
        document.m_pInfoObj = &RequireDictionary(*info, pdfIndirectInfo, "/Info object cannot be found.");
        ParseInfoDict(document.m_pInfoObj->m_objAttributes);
    }
    else
    {
        document.m_pInfoObj = &document.AddNewIndirectObject(pdfIndirectInfo);
        // Creating the empty object is not a change to the document, so it must not be marked as
        // one.
        document.m_pInfoObj->m_bModified = false;
    }

    // Only a reference is handled here; a name dictionary written directly in the catalog leaves
    // m_pNamesObj alone.
    if (const auto* names = document.m_pCatalogObj->m_objAttributes.Find<PdfRef>("Names"))
    {
        const std::unique_ptr<PdfObject> target = RemoveRef(names);
        document.m_pNamesObj = &Register(pdfIndirectInfo, names->Id(), *target);
        // Register has counted the memory that stays with the document, so the share of the
        // temporary object is given back.
        m_budget.Release(ReadBudget::Memory(*target));
    }
}

// Overwrites all eight fields: entries that are missing become empty texts or kEarliestDate.
void PdfInput::ParseInfoDict(const PdfDict& info)
{
    m_pDoc->m_bstrTitle = TextEntry(info, "Title");
    m_pDoc->m_bstrAuthor = TextEntry(info, "Author");
    m_pDoc->m_bstrSubject = TextEntry(info, "Subject");
    m_pDoc->m_bstrKeywords = TextEntry(info, "Keywords");
    m_pDoc->m_bstrCreator = TextEntry(info, "Creator");
    m_pDoc->m_bstrProducer = TextEntry(info, "Producer");
    m_pDoc->m_dtCreationDate = DateEntry(info, "CreationDate");
    m_pDoc->m_dtModDate = DateEntry(info, "ModDate");
}

/// 0 unless the object is in use. What a free entry holds in that place is not an offset.
int32_t PdfInput::OffsetOf(const PdfRef& ref) const
{
    // 0 can stand for "not in use" because the file begins with its signature, so no object can be
    // there.
    PdfXRef& table = m_pDoc->m_objExistingXRef;
    return table.BinarySearch(ref.m_nObjNum, PdfXRefEntry::kInUse) ? table.GetOffset(&ref) : 0;
}

/// Leaves the position just after the object, where the data of a stream would begin.
std::unique_ptr<PdfObject> PdfInput::ReadObjectAt(int32_t offset, const Key& key, std::optional<ObjectId> expected)
{
    SetPointer(offset);
    // Taking whatever stands there would silently put one object in the place of another.
    if (const ObjectId found = ParseObjectHeader(); expected && found != *expected)
        Throw("The xref table gives object " + Numbers(*expected) + " the offset of object " + Numbers(found) + ".");
    return ParseObject(key);
}

// Gives the caller an object of its own: a copy of a direct object, or the target of a reference
// read from the file. Null gives null. `type` is checked for direct objects only, and pdfNull
// accepts any type, so callers that follow a reference check the type of the result themselves.
std::unique_ptr<PdfObject> PdfInput::RemoveRef(const PdfObject* object, enumType type)
{
    if (!object)
        return nullptr;
    const auto* ref = dynamic_cast<const PdfRef*>(object);
    if (!ref)
    {
        if (type != pdfNull && type != object->m_nType)
            Throw("Unexpected object type.");
        m_budget.Hold(ReadBudget::Memory(*object));
        return object->Copy();
    }

    const int32_t offset = OffsetOf(*ref);
    // In PDF a reference to an object that does not exist means null. The result keeps the key of
    // the reference.
    if (offset == 0)
        return std::make_unique<PdfNull>(ref->m_bstrType);
    const ReadBudget::Operation operation(m_budget);
    // Reading the target moves the position, so it is put back for a caller that is in the middle
    // of parsing something else.
    const size_t position = m_dwPtr;
    std::unique_ptr<PdfObject> target = ReadObjectAt(offset, ref->m_bstrType, ref->Id());
    m_dwPtr = position;
    return target;
}

PdfArray* PdfInput::InlineArray(PdfIndirectObj& owner, std::string_view name)
{
    PdfDict& attributes = owner.m_objAttributes;
    // An array behind a reference is put into the owner's dictionary under the same key, so
    // callers can work on it in place. If the entry is missing or is already direct, RemoveRef
    // gets null and nothing is replaced.
    if (auto target = RemoveRef(attributes.Find<PdfRef>(name)); target && target->m_nType == pdfArray)
    {
        m_budget.KeepHeld(ReadBudget::Memory(*target));
        attributes.Add(std::move(target));
    }

    auto* array = attributes.Find<PdfArray>(name);
    // Also done for an array that was direct from the start. The result is null if the entry is no
    // array either way.
    if (array)
        array->m_pParent = &owner;
    return array;
}

/// The document's object for the dictionary that `ref` points to, read only the first time; null for anything else.
PdfIndirectObj* PdfInput::RegisterDictionary(const PdfRef& ref, enumIndirectType type)
{
    const auto& registered = m_pDoc->m_ptrIndirectObjectLocations;
    // An object that is already registered keeps the type it was first given, and `type` is
    // ignored. One with a simple value is not a dictionary, hence null.
    if (const auto found = registered.find(ref.Id()); found != registered.end())
        return found->second->m_pSimpleValue ? nullptr : found->second;

    const std::unique_ptr<PdfObject> target = RemoveRef(&ref);
    PdfIndirectObj* object = target->m_nType == pdfDictionary ? &Register(type, ref.Id(), *target) : nullptr;
    // What stays is the document's copy.
    m_budget.Release(ReadBudget::Memory(*target));
    return object;
}

// Counts the value plus a fixed amount for the object around it, before the document takes it in.
PdfIndirectObj& PdfInput::Register(enumIndirectType type, ObjectId id, const PdfObject& value)
{
    m_budget.Keep(ReadBudget::Memory(value) + kIndirectObjectMemory);
    return m_pDoc->AddExistingIndirectObject(type, id, value);
}

PdfIndirectObj& PdfInput::RequireDictionary(const PdfRef& ref, enumIndirectType type, const std::string& ifMissing)
{
    // Without this test an object that is not in use would be read as null and reported as having
    // the wrong type, rather than with the caller's message.
    if (OffsetOf(ref) == 0)
        Throw(ifMissing);
    PdfIndirectObj* object = RegisterDictionary(ref, type);
    if (!object)
        Throw("A dictionary object expected.");
    return *object;
}

} // namespace pdf
