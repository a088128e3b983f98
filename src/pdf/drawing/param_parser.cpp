// The grammar of parameter strings: name=value items separated by ';' or ','. Blanks do not count anywhere.
#include "pdf/drawing/param.h"
#include "pdf/objects/errors.h"
#include "pdf/objects/numbers.h"

namespace pdf {
namespace {

// Checked after each digit, so a run never exceeds this before it is multiplied again, and the
// 64-bit sum cannot overflow.
constexpr uint64_t kLargestDigitRun = 429496729;
constexpr size_t kLongestConstant = 40;

[[noreturn]] void Fail(const std::string& reason)
{
    AuxException::Throw("Parameter string parsing error: " + reason, PdfErrors::_ERROR_PARSE);
}

class ParamParser
{
public:
    // Reads the first character ahead, because the reading methods all decide by m_wcNextChar.
    explicit ParamParser(std::string_view text) : m_bstrParams(text) { NextChar(); }

    // Stores each item as soon as its value is read, so a repeated name takes the later value. An
    // empty text gives no items, and a separator may end the text, but "x=1;;" fails because a
    // name must follow the first separator.
    void ReadInto(PdfParam& param)
    {
        while (m_wcNextChar != kEnd)
        {
            const std::string name = ReadName();
            if (!Accept('='))
                Fail("'=' expected.");
            param.set_Item(name, ReadNumber());
            if (!Accept(';') && !Accept(',') && m_wcNextChar != kEnd)
                Fail("Invalid character.");
        }
    }

private:
    // Neither a letter nor a digit, so the reading loops stop at the end of the text without a
    // check of their own.
    static constexpr uint8_t kEnd = 0;

    struct DigitRun
    {
        uint64_t value = 0;
        // Counts leading zeros too, which the value loses and ReadFraction needs.
        size_t length = 0;
    };

    /// Moves on and returns the character left behind.
    char NextChar()
    {
        const auto previous = static_cast<char>(m_wcNextChar);
        // Blanks are skipped before each character, even inside names and numbers: "4 0" reads as
        // 40. At the end the search gives npos, which is not below the size, so further calls keep
        // returning kEnd.
        m_nPtr = m_bstrParams.find_first_not_of(' ', m_nPtr);
        m_wcNextChar = m_nPtr < m_bstrParams.size() ? static_cast<uint8_t>(m_bstrParams[m_nPtr++]) : kEnd;
        return previous;
    }

    bool Accept(uint8_t expected)
    {
        if (m_wcNextChar != expected)
            return false;
        NextChar();
        return true;
    }

    std::string ReadName()
    {
        if (!PdfParam::IsLetter(m_wcNextChar))
            Fail("Invalid character, letter expected.");
        std::string name;
        while (PdfParam::IsLetter(m_wcNextChar) || PdfParam::IsNumber(m_wcNextChar))
            name += NextChar();
        return name;
    }

    float ReadNumber()
    {
        if (Accept('#'))
            return ReadHex();
        // The second way to write a hex number: "&HFF" equals "#FF".
        if (Accept('&'))
        {
            if (!Accept('H') && !Accept('h'))
                Fail("'H' expected after '&'.");
            return ReadHex();
        }
        return PdfParam::IsLetter(m_wcNextChar) ? ReadConst() : ReadDecimal();
    }

    float ReadDecimal()
    {
        const bool negative = Accept('-');
        if (!negative)
            Accept('+');

        // The whole part may be missing, as in "-.5", but a point must be followed by a digit, so
        // "5." fails.
        float value = m_wcNextChar == '.' ? 0 : static_cast<float>(ReadInt().value);
        if (Accept('.'))
            value += ReadFraction();
        return negative ? -value : value;
    }

    // Divides by ten once for each digit read: "05" has value 5 and length 2, which gives 0.05.
    float ReadFraction()
    {
        const DigitRun digits = ReadInt();
        auto fraction = static_cast<float>(digits.value);
        for (size_t i = 0; i < digits.length; ++i)
            fraction /= 10;
        return fraction;
    }

    DigitRun ReadInt()
    {
        if (!PdfParam::IsNumber(m_wcNextChar))
            Fail("Invalid character, digit expected.");
        DigitRun run;
        while (PdfParam::IsNumber(m_wcNextChar))
        {
            run.value = run.value * 10 + (NextChar() - '0');
            ++run.length;
            if (run.value > kLargestDigitRun)
                Fail("Too many digits.");
        }
        return run;
    }

    float ReadHex()
    {
        if (!PdfParam::IsHex(m_wcNextChar))
            Fail("Invalid character, hex digit expected.");
        float value = 0;
        // "#FF" gives 15 * 16 + 15 = 255. A float holds whole numbers exactly up to 16777216, so
        // six digits lose nothing, while longer numbers may be rounded.
        for (; const std::optional<int> digit = HexDigitValue(m_wcNextChar); NextChar())
        {
            value = value * 16 + static_cast<float>(*digit);
            if (static_cast<uint64_t>(value) > kLargestDigitRun)
                Fail("Too many hex digits.");
        }
        return value;
    }

    float ReadConst()
    {
        std::string name;
        // Takes letters only, so a digit ends the constant and is then refused by ReadInto as an
        // invalid character.
        while (PdfParam::IsLetter(m_wcNextChar))
            name += NextChar();
        if (name.size() > kLongestConstant)
            Fail("Constant too long.");

        const std::optional<float> value = PdfParam::NameToValue(name);
        if (!value)
            AuxException::Throw("Parse error: Constant not found.", PdfErrors::_ERROR_PARSE);
        return *value;
    }

    std::string_view m_bstrParams;
    size_t m_nPtr = 0;           ///< Just past m_wcNextChar.
    uint8_t m_wcNextChar = kEnd; ///< The first character that has not been accepted yet.
};

} // namespace

// The parser lives only for this call, so the text need not outlast it.
void PdfParam::Parse(std::string_view paramString)
{
    ParamParser(paramString).ReadInto(*this);
}

} // namespace pdf
