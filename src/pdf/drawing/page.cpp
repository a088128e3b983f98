#include "pdf/drawing/page.h"

#include "pdf/writer/document.h"

#include <algorithm>

namespace pdf {
namespace {

constexpr float kLetterWidth = 612;
constexpr float kLetterHeight = 792;
constexpr int32_t kQuarterTurn = 90;

} // namespace

PdfPage::PdfPage(PdfDocument& document, PdfIndirectObj& pageObject) : m_pDoc(&document), m_pPageObj(&pageObject)
{
    m_ptrMediaBox.Set(0, 0, kLetterWidth, kLetterHeight);
    m_ptrCropBox.SetRect(&m_ptrMediaBox);
}

PdfCanvas& PdfPage::get_Canvas()
{
    if (!m_ptrCanvas)
    {
        AttachContents();
        m_ptrCanvas = CreateCanvas(m_pContentsObj);
    }
    return *m_ptrCanvas;
}

void PdfPage::AttachContents()
{
    // A reference to an array of streams must not itself become an item of an array.
    if (m_pDoc->m_pInput)
        m_pDoc->m_pInput->InlineArray(*m_pPageObj, "Contents");

    m_pContentsObj = &m_pDoc->AddNewIndirectObject(pdfIndirectContents);
    m_pPageObj->m_bModified = true;

    PdfDict& attributes = m_pPageObj->m_objAttributes;
    if (const auto* single = attributes.Find<PdfRef>("Contents"))
    {
        const ObjectId id = single->Id();
        attributes.Emplace<PdfArray>("Contents").Emplace<PdfRef>(kNoKey, id.number, id.generation);
    }
    auto* streams = attributes.Find<PdfArray>("Contents");
    if (!streams)
    {
        attributes.Emplace<PdfReference>("Contents", m_pContentsObj);
        return;
    }
    // Old contents may leave the graphics state changed, as an unbalanced cm does. The new drawing starts afresh.
    if (m_pPageObj->m_bExisting && streams->get_Size() > 0)
    {
        streams->Insert(std::make_unique<PdfReference>(kNoKey, &NewContents("q\n")), 0);
        streams->Emplace<PdfReference>(kNoKey, &NewContents("\nQ\n"));
    }
    streams->Emplace<PdfReference>(kNoKey, m_pContentsObj);
}

PdfIndirectObj& PdfPage::NewContents(std::string_view operators)
{
    PdfIndirectObj& contents = m_pDoc->AddNewIndirectObject(pdfIndirectContents);
    contents.m_objStream.Append(operators);
    return contents;
}

PdfCanvas PdfPage::CreateCanvas(PdfIndirectObj* contents)
{
    return {*this, contents};
}

void PdfPage::set_Rotate(int32_t degrees)
{
    if (degrees % kQuarterTurn != 0)
        AuxException::Throw("Rotate value must be a multiple of 90.", PdfErrors::_ERROR_INVALIDARG);
    m_nRotate = degrees;
    m_pPageObj->m_objAttributes.Emplace<PdfNumber>("Rotate", degrees);
    m_pPageObj->m_bModified = true;
}

int32_t PdfPage::get_Index() const
{
    const auto& pages = m_pDoc->m_ptrPages;
    const auto found = std::ranges::find(pages, this, &std::unique_ptr<PdfPage>::get);
    return found == pages.end() ? 0 : static_cast<int32_t>(found - pages.begin()) + 1;
}

PdfPage& PdfPage::get_NextPage()
{
    PdfPages pages = m_pDoc->get_Pages();
    const int32_t index = get_Index();
    return index < pages.get_Count() ? pages.get_Item(index + 1) : pages.Add(get_Width(), get_Height());
}

ObjectId PdfPage::FromFontNameToObjID(std::string_view name) const
{
    const PdfRef* font = m_ptrFontDict ? m_ptrFontDict->Find<PdfRef>(name) : nullptr;
    return font ? font->Id() : ObjectId{-1, -1};
}

} // namespace pdf
