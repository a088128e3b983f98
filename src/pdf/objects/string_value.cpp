/*
 * Stores texts and binary data as the bytes of the PdfStream base and turns them back into UTF-8,
 * numbers or the file's form. Two flags steer this: m_bAnsi says how the bytes are read, and
 * m_bText how they are written. The constructors choose both, and ToString, ToUnicode and WriteOut
 * rely on them matching the bytes.
 */
#include "pdf/objects/string_value.h"

#include "pdf/objects/hash.h"
#include "pdf/objects/output.h"

#include <algorithm>

namespace pdf {
namespace {

constexpr std::string_view kLittleEndianMark = "\xFF\xFE";
constexpr std::string_view kBigEndianMark = "\xFE\xFF";

bool HasByteOrderMark(ByteView bytes)
{
    return AsChars(bytes).starts_with(kLittleEndianMark) || AsChars(bytes).starts_with(kBigEndianMark);
}

} // namespace

PdfString::PdfString(Key key)
{
    m_nType = pdfString;
    m_bstrType = std::move(key);
}

PdfString::PdfString(Key key, std::optional<std::string_view> text) : PdfString(std::move(key))
{
    m_bText = true;
    if (!text)
        return;
    const std::u32string characters = DecodeUtf8(*text);
    // A text of "é" (U+00E9) is stored as the one byte E9, but a single "€" (U+20AC) makes the
    // whole string UTF-16. An empty text counts as single-byte.
    m_bAnsi = std::ranges::all_of(characters, [](char32_t character) { return character <= kLastLatin1; });
    Set(m_bAnsi ? Bytes(characters.begin(), characters.end()) : EncodeUtf16LittleEndian(characters));
}

PdfString::PdfString(Key key, ByteView bytes) : PdfString(std::move(key))
{
    m_bAnsi = m_bText = true;
    Set(bytes);
}

PdfString::PdfString(Key key, const PdfStream& bytes) : PdfString(std::move(key))
{
    Set(bytes);
}

void PdfString::TestForAnsi()
{
    m_bAnsi = !HasByteOrderMark(View());
}

std::string PdfString::ToString() const
{
    if (m_bAnsi)
        return TextFromLatin1(View());
    // Without a mark the order is little-endian, because the text constructor stores its UTF-16
    // that way and adds no mark.
    const std::endian order = AsChars(View()).starts_with(kBigEndianMark) ? std::endian::big : std::endian::little;
    return TextFromUtf16(View().subspan(HasByteOrderMark(View()) ? kBigEndianMark.size() : 0), order);
}

std::optional<std::string> PdfString::ToUnicode(int32_t codePage) const
{
    return m_bAnsi && codePage != 0 ? TextFromCodePage(View(), codePage) : ToString();
}

int32_t PdfString::ToLong() const
{
    uint32_t value = 0;
    // The bytes 01 02 give 258, four bytes of FF give -1, and an empty string gives 0.
    for (const uint8_t byte : View().first(std::min(get_Length(), sizeof value)))
        value = value << 8 | byte;
    return static_cast<int32_t>(value);
}

void PdfString::SetRandomID()
{
    using namespace std::chrono;
    // Split so that the milliseconds, 0 to 999, can follow the date digits, which stop at whole
    // seconds.
    const auto now = floor<milliseconds>(system_clock::now());
    const sys_seconds second = floor<seconds>(now);
    MD5FromPaddedString(FormatDateDigits(ToLocalTime(second)) + std::to_string((now - second).count()), 0);
}

void PdfString::MD5FromPaddedString(std::string_view password, int32_t iterations)
{
    PdfHash hash;
    hash.PadString(password);
    hash.HashItself();
    for (int32_t i = 0; i < iterations; ++i)
        hash.HashItself();
    Set(hash);
}

void PdfString::WriteOut(PdfOutput& output) const
{
    const FileText* fileText = Text();
    // The file's text goes out unchanged, without escaping or added delimiters, so it has to
    // contain its own.
    if (const std::string* text = fileText ? fileText->For(AsChars(View())) : nullptr)
    {
        WriteOutName(output);
        output.Write(*text);
        return;
    }
    PdfStream body;
    // The mark goes into the body only, so writing leaves the string's own bytes as they are.
    if (m_bText && !m_bAnsi && !HasByteOrderMark(View()))
        body.Append(kLittleEndianMark);
    body.Append(View());
    if (m_bText)
        body.EscapeSymbols();
    else
        body.EncodeHex();

    WriteOutName(output);
    output.Write(m_bText ? "(" : "<");
    output.Write(body);
    output.Write(m_bText ? ")" : ">");
}

std::unique_ptr<PdfObject> PdfString::Copy() const
{
    // This constructor leaves both flags false, so they have to be carried over by hand.
    auto copy = std::make_unique<PdfString>(m_bstrType, *this);
    copy->m_bAnsi = m_bAnsi;
    copy->m_bText = m_bText;
    return copy;
}

std::unique_ptr<PdfObject> PdfStringWithText::Copy() const
{
    auto copy = std::make_unique<PdfStringWithText>(*this);
    copy->m_ref = {};
    return copy;
}

} // namespace pdf
