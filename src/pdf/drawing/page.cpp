#include "pdf/drawing/page.h"

#include "pdf/writer/document.h"

#include <algorithm>
#include <string_view>

namespace pdf {
namespace {

constexpr float kLetterWidth = 612;
constexpr float kLetterHeight = 792;
constexpr int32_t kQuarterTurn = 90;
constexpr std::string_view kSave = "q\n";
constexpr std::string_view kRestore = "\nQ\n";
/// Longer than the data of a stream that holds no more than a q or a Q, compressed or not.
constexpr size_t kLongestWrapper = 64;

std::string_view Trimmed(std::string_view text)
{
    constexpr std::string_view kWhitespace = " \t\r\n\f";
    const size_t first = text.find_first_not_of(kWhitespace);
    return first == std::string_view::npos ? "" : text.substr(first, text.find_last_not_of(kWhitespace) - first + 1);
}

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
    // Old contents may leave the graphics state changed, as an unbalanced cm does. The new drawing starts afresh. What
    // earlier updates wrapped is wrapped already, so that the nesting does not grow with each update.
    if (const size_t wrapped = m_pPageObj->m_bExisting ? WrappedContents(*streams) : streams->get_Size();
        wrapped < streams->get_Size())
    {
        streams->Insert(std::make_unique<PdfReference>(kNoKey, &NewContents(kSave)), static_cast<int64_t>(wrapped));
        streams->Emplace<PdfReference>(kNoKey, &NewContents(kRestore));
    }
    streams->Emplace<PdfReference>(kNoKey, m_pContentsObj);
}

/// How many of the first streams an earlier update wrapped: from one that holds only a q to the last that holds only a
/// Q.
size_t PdfPage::WrappedContents(const PdfArray& streams) const
{
    const auto holdsOnly = [this, &streams](size_t index, std::string_view operators) {
        const auto* ref = dynamic_cast<const PdfRef*>(streams.GetObject(static_cast<int64_t>(index)));
        if (!ref || !m_pDoc->m_pInput)
            return false;
        try
        {
            const std::optional<PdfStream> data = m_pDoc->m_pInput->ParseShortStream(*ref, kLongestWrapper);
            return data && Trimmed(AsChars(data->View())) == Trimmed(operators);
        }
        catch (const PdfException&)
        {
            // Damaged contents are wrapped as they are.
            return false;
        }
    };
    const size_t count = streams.get_Size();
    if (count == 0 || !holdsOnly(0, kSave))
        return 0;
    for (size_t last = count - 1; last > 0; --last)
        if (holdsOnly(last, kRestore))
            return last + 1;
    return 0;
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
