#include "pdf/objects/stream.h"

#include "pdf/objects/errors.h"
#include "pdf/objects/numbers.h"
#include "pdf/objects/open_file.h"
#include "pdf/objects/output.h"

#include <algorithm>

namespace pdf {
namespace {

size_t CheckedIndex(int64_t index)
{
    if (index < 0)
        throw std::out_of_range("A byte string has no negative index.");
    return static_cast<size_t>(index);
}

std::string UpperHex(ByteView bytes)
{
    constexpr std::string_view kDigits = "0123456789ABCDEF";
    std::string text;
    for (const uint8_t byte : bytes)
        text += {kDigits[byte / 16], kDigits[byte % 16]};
    return text;
}

/// No character is refused: one that is not a digit counts by its distance from '0'.
int LenientHexDigit(char32_t character)
{
    return HexDigitValue(character).value_or(static_cast<int>(character) - '0');
}

[[noreturn]] void ThrowLoadFailure()
{
    const std::string reason = LastSystemError();
    AuxException::Throw("Loading text from a file failed: " + reason, PdfErrors::_ERROR_OPENFILE);
}

} // namespace

ByteView Slice(ByteView bytes, size_t start, size_t count)
{
    if (start > bytes.size() || count > bytes.size() - start)
        throw std::out_of_range("The range lies outside the bytes.");
    return bytes.subspan(start, count);
}

void PdfStream::Alloc(size_t capacity)
{
    m_objMemStream = Bytes();
    m_objMemStream.reserve(capacity);
}

void PdfStream::Set(std::string_view hexDigits)
{
    std::u32string digits = DecodeUtf8(hexDigits);
    if (digits.size() % 2 != 0)
        digits += U'0';

    m_objMemStream.clear();
    for (size_t i = 0; i < digits.size(); i += 2)
        AppendChar(static_cast<uint8_t>(16 * LenientHexDigit(digits[i]) + LenientHexDigit(digits[i + 1])));
}

void PdfStream::LoadFromFile(const std::filesystem::path& path)
{
    const OpenFile file(fopen(path.c_str(), "rb"));
    if (!file)
        ThrowLoadFailure();

    m_objMemStream.clear();
    std::array<uint8_t, BUFSIZ> chunk;
    while (const size_t count = fread(chunk.data(), 1, chunk.size(), file.get()))
        Append(chunk, 0, count);
    if (ferror(file.get()))
    {
        m_objMemStream.clear();
        ThrowLoadFailure();
    }
}

void PdfStream::PadString(std::string_view password)
{
    const size_t length = std::min(DecodeUtf8(password).size(), Padding.size());
    Set(AsBytes(password), length);
    Append(Padding, 0, Padding.size() - length);
}

size_t PdfStream::Append(ByteView bytes)
{
    if (bytes.empty())
        return 0;
    m_objMemStream.insert(m_objMemStream.end(), bytes.begin(), bytes.end());
    return m_objMemStream.size();
}

size_t PdfStream::AppendChar(uint8_t byte)
{
    m_objMemStream.push_back(byte);
    return m_objMemStream.size();
}

std::string PdfStream::ToString() const
{
    return UpperHex(m_objMemStream);
}

void PdfStream::AppendToString(std::string& text, std::string_view delimiter) const
{
    if (!text.empty())
        text += delimiter;
    text += TextFromUtf8(m_objMemStream);
}

uint8_t PdfStream::get_Item(int64_t index) const
{
    const size_t position = CheckedIndex(index);
    return position < m_objMemStream.size() ? m_objMemStream[position] : UINT8_MAX;
}

void PdfStream::set_Item(int64_t index, uint8_t value)
{
    const size_t position = CheckedIndex(index);
    m_objMemStream.resize(std::max(m_objMemStream.size(), position + 1));
    m_objMemStream[position] = value;
}

bool PdfStream::Equals(const PdfStream& other, int64_t length) const
{
    if (length == -1)
        return m_objMemStream == other.m_objMemStream;
    return length < 1 || Compare(0, other, 0, static_cast<size_t>(length));
}

bool PdfStream::Compare(size_t index, const PdfStream& other, size_t otherIndex, size_t count) const
{
    if (index >= get_Length() || otherIndex >= other.get_Length())
        return true;
    count = std::min({count, get_Length() - index, other.get_Length() - otherIndex});
    return std::ranges::equal(View().subspan(index, count), other.View().subspan(otherIndex, count));
}

bool PdfStream::ContainsEOL() const
{
    return AsChars(m_objMemStream).find_first_of("\r\n") != std::string_view::npos;
}

int32_t PdfStream::Checksum() const
{
    uint32_t sum = 0;
    for (size_t i = 0; i < m_objMemStream.size(); ++i)
        sum += uint32_t{m_objMemStream[i]} << (i % sizeof sum * 8);
    return static_cast<int32_t>(sum);
}

int64_t PdfStream::FindString(std::string_view buffer, size_t from, std::string_view pattern)
{
    const size_t position = buffer.find(pattern, from);
    return pattern.empty() || position == std::string_view::npos ? kNotFound : static_cast<int64_t>(position);
}

int64_t PdfStream::FindString(ByteView buffer, size_t from, ByteView pattern)
{
    return FindString(AsChars(buffer), from, AsChars(pattern));
}

int64_t PdfStream::FindStringIgnoreCase(ByteView buffer, size_t from, ByteView pattern)
{
    return FindString(ToLower(AsChars(buffer)), from, ToLower(AsChars(pattern)));
}

int32_t PdfStream::lookChar(size_t ahead) const
{
    return m_nPtr < m_objMemStream.size() && ahead < m_objMemStream.size() - m_nPtr ? m_objMemStream[m_nPtr + ahead]
                                                                                    : kEnd;
}

int32_t PdfStream::getChar()
{
    return m_nPtr < m_objMemStream.size() ? m_objMemStream[m_nPtr++] : kEnd;
}

void PdfStream::EscapeSymbols()
{
    Bytes escaped;
    for (const uint8_t byte : m_objMemStream)
    {
        if (byte == '\r' || byte == '(' || byte == ')' || byte == '\\')
            escaped.push_back('\\');
        escaped.push_back(byte == '\r' ? 'r' : byte);
    }
    m_objMemStream = std::move(escaped);
}

void PdfStream::EncodeHex()
{
    constexpr size_t kBytesPerLine = 80;
    std::string text;
    ByteView rest = m_objMemStream;
    for (; rest.size() >= kBytesPerLine; rest = rest.subspan(kBytesPerLine))
        text += UpperHex(rest.first(kBytesPerLine)) + "\n";
    Set(AsBytes(text + UpperHex(rest)));
}

void PdfStream::Encode(enumEncoding encoding)
{
    if (encoding == enumEncoding::PdfEncAsciiHex)
        EncodeHex();
    else if (encoding == enumEncoding::PdfEncFlate)
        EncodeFlate();
}

void PdfStream::WriteOut(PdfOutput& output) const
{
    output.Write("stream\n");
    if (!m_objMemStream.empty())
    {
        output.Write(*this);
        output.Write("\n");
    }
    output.Write("endstream\n");
}

std::unique_ptr<PdfObject> PdfStream::Copy() const
{
    auto copy = std::make_unique<PdfStream>(*this);
    copy->reset();
    return copy;
}

} // namespace pdf
