// Error messages, numbers, names and text encodings.
#include "pdf/helpers.h"

#include <limits>

namespace pdf {
namespace {

using namespace std::literals;

TEST(Errors, CarryTheirCodeAndOffsetInTheMessage)
{
    // Code 5 wraps the message in a prefix with its number, whereas the preview code leaves the
    // message bare.
    EXPECT_THAT([] { AuxException::Throw("Path undefined.", PdfErrors::_ERROR_PATHNOTSTARTED); },
                testing::ThrowsMessage<PdfException>(testing::StrEq("PDF Object error #5: [ Path undefined. ]")));
    EXPECT_THAT([] { AuxException::Throw("Bare", PdfErrors::_ERROR_PREVIEW_PARSE); },
                testing::ThrowsMessage<PdfException>(testing::StrEq("Bare")));
    EXPECT_THAT([] { AuxException::Throw("No code"); }, Raises(0, "No code"));

    // An offset of -1 means none was given, while 0 is a real one. Hexadecimal shows the 32 bits
    // unsigned, so -2 becomes fffffffe.
    for (const auto& row : {std::pair{-1, "Bad"},
                            {0, "Bad Offset: 0 (Hex 0)"},
                            {255, "Bad Offset: 255 (Hex ff)"},
                            {-2, "Bad Offset: -2 (Hex fffffffe)"}})
        EXPECT_THAT([&] { AuxException::Throw("Bad", PdfErrors::_ERROR_INPUT, row.first); }, Raises(51, row.second));
}

TEST(Numbers, AreWrittenWithAtMostSixDecimalsAndNoExponent)
{
    // Six decimals round 4e-7 down to 0, and -1e-7 must lose its sign as well, or it would come
    // out as -0.
    for (const auto& [value, text] : {std::pair{10.0, "10"},
                                      {0.0, "0"},
                                      {-1.5, "-1.5"},
                                      {1e6, "1000000"},
                                      {0.1234567, "0.123457"},
                                      {4e-7, "0"},
                                      {-1e-7, "0"},
                                      {1e20, "100000000000000000000"},
                                      {std::nan(""), "0"}})
        EXPECT_EQ(FormatNumber(value), text);
    // The lowest double has 309 digits and a minus sign, so the text needs room for 310
    // characters.
    EXPECT_EQ(FormatNumber(std::numeric_limits<double>::lowest()).size(), 310U);
}

TEST(Numbers, AreReadOnlyFromWholeDecimalTexts)
{
    for (const auto& [text, value] : {std::pair{"-1.5", -1.5}, {"+.5", 0.5}, {"7.", 7.0}, {"007", 7.0}})
        EXPECT_EQ(PdfNumber(kNoKey, text).m_fValue, value) << text;
    // A missing text is read as 0, but an empty one is an error.
    EXPECT_EQ(PdfNumber(kNoKey, std::nullopt).m_fValue, 0);
    for (const char* text : {"", "-", "1.2.3", "1,5", "+-1", "inf"})
        EXPECT_THROW(PdfNumber(kNoKey, text), std::invalid_argument) << text;
}

TEST(Names, EscapeWhatIsNotPlain)
{
    // Characters up to U+00FF are escaped as one byte, so é gives e9, while Ω lies beyond and is
    // written as the two bytes of its UTF-8 form.
    for (const auto& [name, form] : {std::pair{"Type", "/Type"},
                                     {"", "/"},
                                     {"A B", "/A#20B"},
                                     {"a/b", "/a#2fb"},
                                     {"#{~}\t", "/#23#7b~#7d#09"},
                                     {"é", "/#e9"},
                                     {"Ωx", "/#ce#a9x"},
                                     {"😀", "/#f0#9f#98#80"}})
        EXPECT_EQ(FormatName(name), form);
}

TEST(Utf8, RoundTripsEveryLengthAndReplacesWhatIsMalformed)
{
    EXPECT_EQ(DecodeUtf8("aé€😀"), U"aé€😀");
    EXPECT_EQ(EncodeUtf8(U"aé€😀"), "aé€😀");

    // A stray continuation, a missing one, an overlong form, a surrogate, beyond U+10FFFF, no lead byte at all.
    for (const std::string_view bad : {"\x80", "\xE2\x82", "\xC0\xAF", "\xED\xA0\x80", "\xF4\x90\x80\x80", "\xFF"})
    {
        // One replacement stands for each bad byte, not for each bad sequence: E2 82 gives two.
        // Decoding then goes on with the next byte, so the letters after it survive.
        const std::u32string replaced(bad.size(), kReplacementCharacter);
        EXPECT_EQ(DecodeUtf8(bad), replaced);
        EXPECT_EQ(DecodeUtf8(std::string(bad) + "abcdefgh"), replaced + U"abcdefgh");
    }
}

TEST(Dates, AreWrittenWithTheOffsetOfTheLocalZone)
{
    using namespace std::chrono;
    const PdfDate date("M", local_days(2024y / January / 5) + 14h + 30min);
    const char* const setting = getenv("TZ");
    // A copy is needed because the pointer from getenv may not outlast the calls to setenv below.
    const std::optional<std::string> before = setting ? std::optional<std::string>(setting) : std::nullopt;

    // The sign in TZ is the reverse of the one in a PDF date: EAST-2 lies two hours ahead of UTC
    // and is written +02'00'. The clock time stays, as the date holds local time.
    for (const auto& [zone, offset] : {std::pair{"EAST-2", "+02'00'"}, {"WEST3:30", "-03'30'"}, {"UTC0", "Z00'00'"}})
    {
        setenv("TZ", zone, 1);
        EXPECT_EQ(Written(date), "/M (D:20240105143000"s + offset + ")");
    }
    // Later tests in this process see the same environment, so a variable that was not set before
    // is removed again.
    before ? setenv("TZ", before->c_str(), 1) : unsetenv("TZ");
}

} // namespace
} // namespace pdf
