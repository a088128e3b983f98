#include "pdf/objects/object.h"

#include "pdf/objects/numbers.h"
#include "pdf/objects/output.h"

namespace pdf {
namespace {

std::string NameByte(uint8_t byte)
{
    constexpr std::string_view kReserved = "()<>[]/%{}#";
    const auto c = static_cast<char>(byte);
    const bool plain = byte >= '!' && byte <= '~' && kReserved.find(c) == std::string_view::npos;
    return plain ? std::string(1, c) : "#" + FormatHex(byte, 2);
}

} // namespace

std::string FormatName(std::string_view name)
{
    std::string form = "/";
    for (const char32_t character : DecodeUtf8(name))
    {
        const std::string bytes =
            character <= kLastLatin1 ? std::string(1, static_cast<char>(character)) : EncodeUtf8(character);
        for (const uint8_t byte : AsBytes(bytes))
            form += NameByte(byte);
    }
    return form;
}

void PdfObject::CopyType(const PdfObject& other)
{
    PdfObject::operator=(other);
}

void PdfObject::WriteOutName(PdfOutput& output) const
{
    if (m_bstrType)
        output.Write(FormatName(*m_bstrType) + " ");
}

} // namespace pdf
