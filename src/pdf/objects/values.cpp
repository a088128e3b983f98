/*
 * Writes the simple values in their PDF form. Most go through WriteEntry, which puts the key
 * before the value; PdfDate hands its work to a temporary PdfString. Names and numbers first ask
 * their FileText for the text they were read from, and fall back to the standard form once the
 * value has changed.
 */
#include "pdf/objects/values.h"

#include "pdf/objects/indirect_object.h"
#include "pdf/objects/output.h"
#include "pdf/objects/string_value.h"

#include <stdexcept>

namespace pdf {
namespace {

void WriteEntry(const PdfObject& entry, std::string_view form, PdfOutput& output)
{
    entry.WriteOutName(output);
    output.Write(form);
}

std::string ReferenceForm(ObjectId id)
{
    return std::to_string(id.number) + " " + std::to_string(id.generation) + " R";
}

} // namespace

size_t FileText::Memory() const
{
    constexpr size_t kShortText = sizeof(std::string) - 1;
    // The pointer itself is part of the value's own size and is not counted here.
    if (!m_texts)
        return 0;
    size_t memory = AllocatedMemory(sizeof(Texts));
    for (const std::string* text : {&m_texts->text, &m_texts->reading})
        memory += text->size() > kShortText ? AllocatedMemory(text->capacity() + 1) : 0;
    return memory;
}

void PdfNull::WriteOut(PdfOutput& output) const
{
    WriteEntry(*this, "null", output);
}

void PdfName::WriteOut(PdfOutput& output) const
{
    const std::string* text = m_fileText.For(m_bstrName);
    WriteEntry(*this, text ? "/" + *text : FormatName(m_bstrName), output);
}

PdfNumber::PdfNumber(Key key, std::optional<std::string_view> text) : PdfNumber(std::move(key))
{
    const std::optional<double> value = ParseNumber(text.value_or("0"));
    if (!value)
        throw std::invalid_argument("Not a decimal number: " + std::string(*text));
    m_fValue = *value;
}

void PdfNumber::WriteOut(PdfOutput& output) const
{
    WriteEntry(*this, ToString(), output);
}

std::string PdfNumber::ToString() const
{
    std::string form = FormatNumber(m_fValue);
    const FileText* fileText = Text();
    const std::string* text = fileText ? fileText->For(form) : nullptr;
    // Different values can share one number form. If 0.0000001 has the form "0", a value later set
    // to 0 would match it too, so the text is used only if it still parses to exactly this value.
    return text && ParseNumber(*text) == m_fValue ? *text : form;
}

void PdfDate::WriteOut(PdfOutput& output) const
{
    const auto now = std::chrono::floor<std::chrono::seconds>(std::chrono::system_clock::now());
    // The offset is that of the moment of writing, not of the date being written.
    PdfString(m_bstrType, FormatDate(m_dtValue, UtcOffsetAt(now))).WriteOut(output);
}

void PdfBool::WriteOut(PdfOutput& output) const
{
    WriteEntry(*this, m_bValue ? "true" : "false", output);
}

void PdfOther::WriteOut(PdfOutput& output) const
{
    if (!m_bstrOriginalValue.empty())
        WriteEntry(*this, m_bstrOriginalValue, output);
}

void PdfReference::WriteOut(PdfOutput& output) const
{
    // The number is looked up only now, so it is the one that the target has at the time of
    // writing.
    if (m_pPtr)
        WriteEntry(*this, ReferenceForm(m_pPtr->Id()), output);
}

void PdfRef::WriteOut(PdfOutput& output) const
{
    WriteEntry(*this, ReferenceForm(Id()), output);
}

} // namespace pdf
