/*
 * Translates names between UTF-8 text and their form in a PDF file, and keeps both in the key of a
 * value. Reading turns each byte or escape into one character, and formatting escapes what cannot
 * stand in a name as it is. When a key is written, its spelling from the file takes precedence
 * over a newly formatted one.
 */
#include "pdf/objects/object.h"

#include "pdf/objects/numbers.h"
#include "pdf/objects/output.h"
#include "pdf/objects/text.h"

namespace pdf {
namespace {

std::string NameByte(uint8_t byte)
{
    constexpr std::string_view kReserved = "()<>[]/%{}#";
    const auto c = static_cast<char>(byte);
    // A space lies below '!' and becomes "#20"; '#' is escaped because it starts an escape itself.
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

size_t NameSizeAtMost(std::string_view bytes)
{
    // A byte above 127 stands for a character of two bytes, and an escape for one of at most two.
    return bytes.size() +
           static_cast<size_t>(std::ranges::count_if(bytes, [](char c) { return static_cast<uint8_t>(c) >= 0x80; }));
}

NameReading ReadName(std::string_view bytes)
{
    NameReading reading;
    // At once, so that a long name does not take its room twice while it grows.
    reading.name.reserve(NameSizeAtMost(bytes));
    for (size_t i = 0; i < bytes.size(); ++i)
    {
        const auto digit = [&bytes, i](size_t offset) {
            // The limit covers both digits, so a '#' with fewer than two characters behind it is
            // no escape.
            return i + 2 < bytes.size() ? HexDigitValue(static_cast<uint8_t>(bytes[i + offset])) : std::nullopt;
        };
        const std::optional<int> high = digit(1);
        const std::optional<int> low = digit(2);
        auto byte = static_cast<uint8_t>(bytes[i]);
        if (byte == '#' && high && low)
        {
            // "#41" gives 16 * 4 + 1 = 65, the letter A. The loop itself steps over the third
            // character.
            byte = static_cast<uint8_t>(16 * *high + *low);
            i += 2;
        }
        else if (byte == '#' || byte == '{' || byte == '}')
            reading.ambiguous = true;
        reading.name += EncodeUtf8(char32_t{byte});
    }
    return reading;
}

// Every value has a key, and most are small.
static_assert(sizeof(Key) <= sizeof(std::optional<std::string>));

// Both texts share one string, name first, and the size of the name marks where the file text
// starts. An empty name still counts as present.
Key::Key(std::string_view name, std::string_view fileText)
    : m_nameSize(static_cast<uint32_t>(name.size())), m_present(true)
{
    m_texts.reserve(name.size() + fileText.size());
    m_texts.append(name).append(fileText);
}

std::optional<std::string_view> Key::FileForm() const
{
    // An empty file text cannot be told from none, so both give nothing.
    if (m_texts.size() == m_nameSize)
        return std::nullopt;
    return std::string_view(m_texts).substr(m_nameSize);
}

size_t Key::Memory() const
{
    return MemoryFor(m_texts.capacity());
}

size_t Key::MemoryFor(size_t textSize)
{
    // A text that fits inside the string object takes no memory of its own; a longer one needs a
    // byte more for the terminator.
    return textSize > std::string().capacity() ? AllocatedMemory(textSize + 1) : 0;
}

void PdfObject::CopyType(const PdfObject& other)
{
    // The qualified call assigns the PdfObject part alone, so what a derived class holds stays.
    PdfObject::operator=(other);
}

void PdfObject::WriteOutName(PdfOutput& output) const
{
    // A value without a key writes nothing here, not even the space.
    if (!m_bstrType)
        return;
    const std::optional<std::string_view> fileForm = m_bstrType.FileForm();
    output.Write((fileForm ? "/" + std::string(*fileForm) : FormatName(*m_bstrType)) + " ");
}

} // namespace pdf
