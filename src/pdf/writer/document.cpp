/*
 * Sets up a new document, keeps the list of its indirect objects and saves it once. Init or Open
 * fills the list, and drawing and editing then add, change or remove objects in it. Both ways of
 * saving first check that saving is allowed, then let Dump number and write the objects, and mark
 * the document as saved only when that has succeeded. Whatever hands out pages, fonts or images
 * first has the page tree of an opened file read.
 */
#include "pdf/writer/document.h"

#include "pdf/writer/aux_file.h"
#include "pdf/writer/file_output.h"

#include <algorithm>

namespace pdf {
namespace {

constexpr const char* kProducer = "Cube Robot";

PdfIndirectObj& Initialised(PdfIndirectObj* object)
{
    if (!object)
        throw std::logic_error("The document has not been initialised.");
    return *object;
}

} // namespace

void PdfDocument::Init(std::optional<std::string_view> id)
{
    // The catalog must be the first object in the list, because the trailer's Root entry of a new
    // document refers to the front of that list.
    m_pCatalogObj = &AddNewIndirectObject(pdfIndirectCatalog);
    m_pCatalogObj->AddName("Type", "Catalog");

    m_pPageRootObj = &AddNewIndirectObject(pdfIndirectPageRoot);
    m_pPageRootObj->AddName("Type", "Pages");
    m_pCatalogObj->AddReference("Pages", m_pPageRootObj);

    m_pInfoObj = &AddNewIndirectObject(pdfIndirectInfo);
    // Needs the information object made just above; without it this throws.
    set_Producer(kProducer);

    m_objXRef.AddEntry(0, 0, PdfXRefEntry::kLastGeneration, PdfXRefEntry::kFree);

    if (id)
        m_objID.Set(*id);
    else
        m_objID.SetRandomID();
    m_objID2.Set(m_objID);
}

PdfPages PdfDocument::get_Pages()
{
    ReadPages();
    return GetPages();
}

PdfFonts PdfDocument::get_Fonts()
{
    // A new font or image must not take a name that the old pages use.
    ReadPages();
    return PdfFonts(*this);
}

PdfImage PdfDocument::OpenImageHelper(std::string_view /*path*/, ByteView pixels, ParamArgument options, bool bRGBA)
{
    ReadPages();
    PdfImage image(*this);
    image.m_bInvert = options->IsTrue("Invert");
    image.m_bInterpolate = options->IsTrue("Interpolate");
    // Without the option the image keeps its own default index.
    if (options->IsSet("Index"))
        image.m_nTiffIndex = options->Long("Index");
    image.Open(pixels, bRGBA);
    return image;
}

void PdfDocument::set_Producer(std::string producer)
{
    PdfIndirectObj& info = Initialised(m_pInfoObj);
    info.AddString("Producer", producer);
    info.m_bModified = true;
    // From here on the trailer names the information object, unless an opened file's trailer
    // already names one.
    m_bInfoSet = true;
    m_bstrProducer = std::move(producer);
}

PdfIndirectObj& PdfDocument::PageRoot() const
{
    return Initialised(m_pPageRootObj);
}

PdfIndirectObj& PdfDocument::AddNewIndirectObject(enumIndirectType type)
{
    // The list holds pointers, so the reference returned stays valid when the list grows.
    return *m_ptrIndirectObjects.emplace_back(std::make_unique<PdfIndirectObj>(type));
}

PdfIndirectObj* PdfDocument::FindExistingIndirectObj(int32_t objNum, int32_t genNum) const
{
    const ObjectId id{objNum, genNum};
    if (const auto found = m_ptrIndirectObjectLocations.find(id); found != m_ptrIndirectObjectLocations.end())
        return found->second;
    // A form stays in the list after the reader has taken it out of that map.
    for (const auto& object : m_ptrIndirectObjects)
        if (object->m_bExisting && object->Id() == id)
            return object.get();
    // New objects are never matched, since they get their numbers only when the document is
    // dumped.
    return nullptr;
}

void PdfDocument::RemoveIndirectObject(PdfIndirectObj* object)
{
    const auto found = std::ranges::find(m_ptrIndirectObjects, object, &std::unique_ptr<PdfIndirectObj>::get);
    // Null, or an object already moved out of the list, ends here without effect.
    if (found == m_ptrIndirectObjects.end())
        return;

    for (const auto& holder : m_ptrIndirectObjects)
        holder->RemoveReferencesTo(*object);

    if (PdfArray* kids = object->m_pParentArrayOfKids)
    {
        kids->RemoveRef(object->m_nObjNumber, object->m_nGenNumber);
        // Marked so that an update writes the shortened array; unmodified objects are skipped.
        if (kids->m_pParent)
            kids->m_pParent->m_bModified = true;
    }

    if (object->m_bExisting)
    {
        // It stays in the list, because the update has to record its number as free, and only
        // modified objects get an entry.
        object->m_bModified = object->m_bDeleted = true;
        return;
    }
    // Kept alive for callers that still hold a reference. It must be moved out before the erase,
    // which would otherwise destroy it.
    m_removedObjects.push_back(std::move(*found));
    m_ptrIndirectObjects.erase(found);
}

void PdfDocument::CheckCanSave() const
{
    if (m_bSaved)
        AuxException::Throw("A document cannot be saved more than once .", PdfErrors::_ERROR_PARAMNOTSPECIFIED);
    // An update in the clear would leave the whole file unreadable.
    if (m_pTrailer && m_pTrailer->GetObjectByName("Encrypt"))
        AuxException::Throw("An encrypted document cannot be updated.", PdfErrors::_ERROR_DUMPDOCUMENT);
}

Bytes PdfDocument::SaveToMemory()
{
    CheckCanSave();
    PdfOutput output(kInitialOutputSize);
    Dump(output);
    // Not reached if Dump throws, so a failed save may be tried again.
    m_bSaved = true;
    return output.ToBytes();
}

std::string PdfDocument::Save(const std::filesystem::path& path, bool overwrite)
{
    CheckCanSave();
    AuxFile file(path);
    // This creates an empty file that holds the name until the output replaces it. With overwrite
    // the path is used as given.
    if (!overwrite)
        file.CreateUniqueFileName();
    m_bstrSavedPath = file.m_bstrPath;

    try
    {
        PdfOutputToFile output(m_bstrSavedPath);
        Dump(output);
    }
    catch (...)
    {
        // The name was taken for this save alone.
        std::error_code ignored;
        // The output is already destroyed here, so its own clean-up is over. An error in removing
        // is ignored so that the caller sees the one that stopped the save.
        if (!overwrite)
            std::filesystem::remove(m_bstrSavedPath, ignored);
        throw;
    }
    m_bSaved = true;
    // If "report.pdf" was taken, this is "report.pdf" and the name returned is "report(1).pdf".
    m_bstrOriginalFilename = file.ExtractFileName();
    m_bstrFilename = file.m_bstrFileName;
    return m_bstrFilename;
}

} // namespace pdf
