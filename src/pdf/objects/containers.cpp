/*
 * Builds, writes and copies arrays and dictionaries, whose items are objects held in a list.
 * Writing recurses: a container puts out its own name and brackets and lets each item write
 * itself. Copying goes through CopyAs, which fills a new list of the wanted type from the items of
 * the old one.
 */
#include "pdf/objects/containers.h"

#include "pdf/objects/output.h"
#include "pdf/objects/values.h"

namespace pdf {
namespace {

template <class List>
std::unique_ptr<List> CopyAs(const PdfObjectList& list)
{
    auto copy = std::make_unique<List>();
    copy->CopyItems(list);
    return copy;
}

} // namespace

// The delegated constructor has finished by now, so items can be added. They carry no key, as
// array items have no names.
PdfArray::PdfArray(Key key, std::span<const PdfIndirectObj* const> targets) : PdfArray(std::move(key))
{
    for (const PdfIndirectObj* target : targets)
        Emplace<PdfReference>(kNoKey, target);
}

PdfArray::PdfArray(Key key, std::span<const int32_t> numbers) : PdfArray(std::move(key))
{
    for (const int32_t number : numbers)
        Emplace<PdfNumber>(kNoKey, number);
}

void PdfArray::AddNumbers(std::initializer_list<double> numbers)
{
    for (const double number : numbers)
        Emplace<PdfNumber>(kNoKey, number);
}

void PdfArray::WriteOut(PdfOutput& output) const
{
    WriteOutName(output);
    output.Write("[");
    size_t written = 0;
    for (const auto& item : *this)
    {
        if (written++ > 0)
            output.Write(" ");
        item->WriteOut(output);
        // The check for 0 also prevents a division by zero. With two items per line, the numbers 1
        // to 3 give "[1 2", a new line, and " 3]".
        if (m_nItemsPerLine > 0 && written % m_nItemsPerLine == 0)
            output.Write("\n");
    }
    output.Write(m_bTerminate ? "]\n" : "]");
}

std::unique_ptr<PdfObject> PdfArray::Copy() const
{
    return CopyAs<PdfArray>(*this);
}

void PdfDict::AddRGBArray(const std::string& name, const AuxRGB& color)
{
    Emplace<PdfArray>(name).AddNumbers({color.r, color.g, color.b});
}

void PdfDict::WriteOut(PdfOutput& output) const
{
    WriteOutName(output);
    output.Write("<<");
    for (const auto& item : *this)
    {
        item->WriteOut(output);
        output.Write("\n");
    }
    output.Write(m_bTerminate ? ">>\n" : ">>");
}

std::unique_ptr<PdfObject> PdfDict::Copy() const
{
    return CopyAs<PdfDict>(*this);
}

std::unique_ptr<PdfObject> PdfDictWithStream::Copy() const
{
    auto copy = CopyAs<PdfDictWithStream>(*this);
    // The pointer is copied in place of the new empty stream, so what getChar or reset changes in
    // the stream through one copy shows in the other.
    copy->m_objStream = m_objStream;
    return copy;
}

std::unique_ptr<PdfDict> PdfDictWithStream::CopyDict() const
{
    auto copy = CopyAs<PdfDict>(*this);
    // Set after the items are copied, so that the result counts as a plain dictionary.
    copy->m_nType = pdfDictionary;
    return copy;
}

} // namespace pdf
