#include "pdf/reader/tokenizer.h"

#include "pdf/objects/numbers.h"
#include "pdf/objects/stream.h"

namespace pdf {
namespace {

using namespace std::string_view_literals;

constexpr std::string_view kEndOfFileMarker = "%%EOF";

bool IsOneOf(int32_t character, std::string_view set)
{
    return character != Tokenizer::kEnd && set.find(static_cast<char>(character)) != std::string_view::npos;
}

bool ContinuesNumber(int32_t character)
{
    return (character >= '0' && character <= '9') || character == '.';
}

} // namespace

Tokenizer::Tokenizer(ByteView bytes) : m_szBuffer(bytes), m_budget(bytes.size()) {}

void Tokenizer::Next()
{
    if (Current() == kEnd)
        Throw("Unexpected end of file.");
    m_budget.Spend(1);
    ++m_dwPtr;
}

uint8_t Tokenizer::Take()
{
    Next();
    return m_szBuffer[m_dwPtr - 1];
}

bool Tokenizer::Accept(char character)
{
    if (Current() != static_cast<uint8_t>(character))
        return false;
    Next();
    return true;
}

void Tokenizer::SetPointer(int64_t distance)
{
    if (distance < 0 || distance >= std::ssize(m_szBuffer))
        Throw("Invalid Distance value passed to SetPointer.", PdfErrors::_ERROR_INPUT_SETFILEPTR);
    m_dwPtr = static_cast<size_t>(distance);
}

void Tokenizer::SkipWhite()
{
    while (true)
    {
        while (IsWhitespace(Current()))
            Next();
        if (Current() != '%')
            return;
        if (AsChars(m_szBuffer).substr(m_dwPtr).starts_with(kEndOfFileMarker))
        {
            m_dwPtr += kEndOfFileMarker.size() - 1;
            return;
        }
        while (Current() != kEnd && !IsOneOf(Current(), "\r\n"))
            Next();
    }
}

void Tokenizer::Append(uint8_t byte)
{
    if (byte == 0)
        return;
    // A token may be as long as the file, and a byte above 127 takes two. The text doubles its room where it must.
    if (m_bstrValue.size() + 2 > m_bstrValue.capacity())
    {
        const size_t growth = AllocatedMemory(2 * m_bstrValue.capacity() + 2);
        m_budget.Hold(growth);
        m_tokenHeld += growth;
    }
    m_bstrValue += EncodeUtf8(char32_t{byte});
}

void Tokenizer::ForgetLongToken()
{
    // The text would outlive the operation, which counts only what it holds while it lives.
    if (m_bstrValue.capacity() <= std::string().capacity())
        return;
    std::string().swap(m_bstrValue);
    m_budget.Release(m_tokenHeld);
    m_tokenHeld = 0;
}

bool Tokenizer::AtNumber() const
{
    return ContinuesNumber(Current()) || IsOneOf(Current(), "+-");
}

bool Tokenizer::NumberEndsToken() const
{
    size_t end = m_dwPtr + 1;
    while (end < m_szBuffer.size() && ContinuesNumber(m_szBuffer[end]))
        ++end;
    return end == m_szBuffer.size() || IsWhitespace(m_szBuffer[end]) || IsDelimiter(m_szBuffer[end]);
}

double Tokenizer::ReadNumber()
{
    m_bstrValue.clear();
    do
        Append(Take());
    while (ContinuesNumber(Current()));
    SkipWhite();

    const std::optional<double> value = ParseNumber(m_bstrValue);
    if (!value)
        Throw("A number expected.");
    return *value;
}

std::unique_ptr<PdfObject> Tokenizer::ReadKeyword(const Key& key)
{
    m_bstrValue.clear();
    if (Current() != '(')
    {
        do
            Append(Take());
        while (!AtTokenEnd());
        SkipWhite();
    }

    // PDF's keywords have one case: TRUE is a word that this reader does not know, and is kept as it is.
    if (m_bstrValue == "true" || m_bstrValue == "false")
        return std::make_unique<PdfBool>(key, m_bstrValue == "true");
    if (m_bstrValue == "null")
        return std::make_unique<PdfNull>(key);
    if (m_bstrValue == "R")
        return std::make_unique<PdfOther>(key, "R", "R");
    // The word in lower case, and the two texts of a keyword, where they do not fit in place.
    if (m_bstrValue.size() > std::string().capacity())
        m_budget.Hold(3 * m_bstrValue.capacity());
    return std::make_unique<PdfOther>(key, ToLower(m_bstrValue), m_bstrValue);
}

/// The number read last, if it is written as an integer that a reference can hold.
std::optional<int32_t> Tokenizer::ReadAsWholeNumber(double value) const
{
    std::string_view digits = m_bstrValue;
    if (digits.starts_with('+') || digits.starts_with('-'))
        digits.remove_prefix(1);
    if (digits.empty() || digits.find_first_not_of("0123456789") != std::string_view::npos || Truncate(value) != value)
        return std::nullopt;
    return Truncate(value);
}

/// After a number: if another number and "R" follow, reads them and gives that generation, else stays where it is.
std::optional<int32_t> Tokenizer::ReadRestOfReference()
{
    const size_t start = m_dwPtr;
    if (AtNumber() && NumberEndsToken())
    {
        const std::optional<int32_t> generation = ReadAsWholeNumber(ReadNumber());
        if (generation && Accept('R') && AtTokenEnd())
        {
            SkipWhite();
            return generation;
        }
    }
    m_dwPtr = start;
    return std::nullopt;
}

std::unique_ptr<PdfObject> Tokenizer::ParseNumberEtc(const Key& key, int32_t level)
{
    const TokenRead read(*this);
    return ReadNumberEtc(key, level);
}

std::unique_ptr<PdfObject> Tokenizer::ReadNumberEtc(const Key& key, int32_t level)
{
    SkipWhite();
    // A number run into other characters, as in 3e2, is no number of PDF, but kept as it was written.
    if (!AtNumber() || !NumberEndsToken())
        return ReadKeyword(key);

    const double number = ReadNumber();
    // The number form has six decimals, which would turn 0.0000001 into 0, and a double loses digits of long integers.
    const std::string form = FormatNumber(number);
    const bool changed = !SameDecimal(m_bstrValue, form);
    FileText fileText = changed ? FileText(m_bstrValue, form) : FileText();
    // Only what is written as "12 0 R" is a reference; 12.5 0 R and 12 0 r are three values.
    if (const std::optional<int32_t> objectNumber = level == 0 ? ReadAsWholeNumber(number) : std::nullopt)
        if (const std::optional<int32_t> generation = ReadRestOfReference())
            return std::make_unique<PdfRef>(key, *objectNumber, *generation);
    if (changed)
        return std::make_unique<PdfNumberWithText>(key, number, std::move(fileText));
    return std::make_unique<PdfNumber>(key, number);
}

std::string Tokenizer::ParseNextWord(std::optional<std::string_view> expected, bool mustBeWord)
{
    const std::unique_ptr<PdfObject> token = ParseNumberEtc(kNoKey, kNoReferences);
    const auto* word = dynamic_cast<const PdfOther*>(token.get());
    if (word && (!expected || word->m_bstrValue == *expected))
        return word->m_bstrValue;
    if (!word && !mustBeWord)
        return "";
    Throw("'" + std::string(expected.value_or("")) + "' word not found.",
          word ? PdfErrors::_ERROR_INPUT_2 : PdfErrors::_ERROR_INPUT_1);
}

void Tokenizer::ParseNextWordNoWhiteSpace(std::string_view expected)
{
    for (const char character : expected)
        if (!Accept(character))
            Throw("The word '" + std::string(expected) + "' not found.");
}

int32_t Tokenizer::ParseNextInt(const std::string& error, std::string* actualWord)
{
    const TokenRead read(*this);
    SkipWhite();
    if (AtNumber())
        return Truncate(ReadNumber());
    if (!actualWord)
        Throw(error);
    ReadKeyword(kNoKey);
    *actualWord = m_bstrValue;
    return kNoInteger;
}

ObjectId Tokenizer::ParseObjectHeader()
{
    const int32_t number = ParseNextInt("Object number not found in object header.");
    const int32_t generation = ParseNextInt("Generation number not found in object header.");
    ParseNextWord("obj");
    return {number, generation};
}

bool Tokenizer::IsWhitespace(int32_t character)
{
    return IsOneOf(character, "\0\t\n\f\r "sv);
}

bool Tokenizer::IsDelimiter(int32_t character)
{
    return IsOneOf(character, "()<>[]/%");
}

uint8_t Tokenizer::FromHex(int32_t character)
{
    return static_cast<uint8_t>(HexDigitValue(static_cast<char32_t>(character)).value_or(0));
}

int64_t Tokenizer::StrStrLast(ByteView buffer, size_t size, ByteView pattern)
{
    const size_t position = pattern.empty() ? 0 : AsChars(Slice(buffer, 0, size)).rfind(AsChars(pattern));
    return position == std::string_view::npos ? PdfStream::kNotFound : static_cast<int64_t>(position);
}

int64_t Tokenizer::StrStrLast(ByteView buffer, size_t size, std::string_view pattern)
{
    return StrStrLast(buffer, size, AsBytes(pattern));
}

void Tokenizer::Throw(const std::string& error)
{
    AuxException::Throw(error, PdfErrors::_ERROR_INPUT);
}

void Tokenizer::Throw(const std::string& error, PdfErrors code)
{
    // The offset in these messages is where the bytes in memory begin, and the whole file is in memory.
    AuxException::Throw(error, code, 0);
}

} // namespace pdf
