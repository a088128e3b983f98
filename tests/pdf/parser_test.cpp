// Tokens, direct objects and dates, read from text.
#include "pdf/helpers.h"

#include <malloc.h>

namespace pdf {
namespace {

using namespace std::string_view_literals;

ObjectParser ParserOf(std::string_view text)
{
    return ObjectParser(AsBytes(text));
}

TEST(ObjectParser, ReadsEveryKindOfObject)
{
    for (const auto& [text, written] : {
             std::pair{"1 0 R"sv, "1 0 R"},
             {"[1 2 3 R 4 5 r 6]", "[1 2 3 R 4 5 r 6]"},
             {"[+1 -.5 7. 0012]", "[1 -0.5 7 12]"},
             {"[true false null]", "[true false null]"},
             {"[/A#20B/#00x/ /#E9/a{b}]", "[/A#20B /#00x / /#e9 /a{b}]"},
             {"[1%c ] \r2\0\f\t%\n%\n3]"sv, "[1 2 3]"},
             {"[[[]]<<>>(a)<62>1(c)]", "[[[]] <<>> <61> <62> 1 <63>]"},
             {"<</A 1/B<</C[1 0 R]>>/A (x) >>", "<</B <</C [1 0 R]\n>>\n/A <78>\n>>"},
         })
        EXPECT_EQ(Written(*ParserOf(text).ParseObject()), written) << text;
}

TEST(ObjectParser, ReadsStringsWithTheirEscapes)
{
    for (const auto& [text, meaning] : {
             std::pair{"(a(b)c)", "a(b)c"},
             {R"((a\)b\(\\))", "a)b(\\"},
             {R"((\n\r\t\b\f\q))", "\n\r\t\b\fq"},
             {R"((\101\0053\18\501))", "A\0053\0018A"},
             {"(a\\\nb\\\r\nc\\\rd)", "abcd"},
             {"(a\r\nb\rc\n\nd % e)", "a\nb\nc\n\nd % e"},
             {"(\xE9)", "é"},
             {"<48656C6c6F>", "Hello"},
             {"< 4 1\n4 >", "A@"},
             {"<4x>", "@"},
             {"<FEFF0041>", "A"},
             {"<FFFE4100>", "A"},
         })
        EXPECT_EQ(dynamic_cast<PdfString&>(*ParserOf(text).ParseObject()).ToString(), meaning) << text;
}

TEST(ObjectParser, RefusesBrokenSyntax)
{
    for (const auto& [text, message] : {
             std::pair{"<<1 2>>", "A dictionary entry must start with a name."},
             {"<</A 1> ", "Unexpected '>' character."},
             {"- ", "A number expected."},
             {"1.2.3 ", "A number expected."},
         })
        EXPECT_THAT([text = text] { ParserOf(text).ParseObject(); }, Raises(51, message)) << text;

    for (const char* text : {"", " % comment", "[1", "<</A", "<</A 1", "(a(b)", "(a\\", "<4"})
        EXPECT_THAT([text] { ParserOf(text).ParseObject(); }, Raises(51, "Unexpected end of file.")) << text;
}

TEST(ObjectParser, SkipsDefBetweenEntriesOnlyIfAskedTo)
{
    ObjectParser parser = ParserOf("<</A 1 def /B 2 def>>");
    EXPECT_THAT([&] { parser.ParseObject(); }, Raises(51, "A dictionary entry must start with a name."));
    parser.SetPointer(0);
    parser.m_bIgnoreDef = true;
    EXPECT_EQ(Written(*parser.ParseObject()), "<</A 1\n/B 2\n>>");
}

TEST(Tokenizer, ReadsWordsAndNumbersInTurn)
{
    ObjectParser parser = ParserOf("1 0 OBJ 12 3 obj R 7.9 Word 5 stream %%EOF\n");
    EXPECT_EQ(Written(*parser.ParseObject()), "1");
    EXPECT_EQ(parser.ParseNextInt(), 0);
    EXPECT_EQ(parser.ParseNextWord("obj"), "obj");
    EXPECT_EQ(parser.ParseObjectHeader(), (ObjectId{12, 3}));
    EXPECT_EQ(parser.ParseNextWord(std::nullopt), "R");
    EXPECT_EQ(parser.ParseNextInt(), 7);
    std::string word;
    EXPECT_EQ(parser.ParseNextInt("", &word), -999);
    EXPECT_EQ(word, "Word");
    EXPECT_EQ(parser.ParseNextWord("xref", false), "");
    parser.ParseNextWordNoWhiteSpace("stream");
    parser.SkipWhite();
    EXPECT_EQ(parser.Current(), 'F');
}

TEST(Tokenizer, SaysWhatItExpected)
{
    EXPECT_THAT([] { ParserOf("1").ParseNextWord("obj"); }, Raises(56, "'obj' word not found." + kAtOffsetZero));
    EXPECT_THAT([] { ParserOf("a").ParseNextWord("obj"); }, Raises(57, "'obj' word not found." + kAtOffsetZero));
    EXPECT_THAT([] { ParserOf(" a").ParseNextWordNoWhiteSpace("a"); }, Raises(51, "The word 'a' not found."));
    EXPECT_THAT([] { ParserOf("a").ParseNextInt(); }, Raises(51, "An integer expected."));
    EXPECT_THAT([] { ParserOf("1 obj").ParseObjectHeader(); },
                Raises(51, "Generation number not found in object header."));
}

TEST(Tokenizer, SearchesBackwardsWithinTheGivenSize)
{
    const ByteView bytes = AsBytes("abcabc");
    EXPECT_EQ(Tokenizer::StrStrLast(bytes, 6, "bc"), 4);
    EXPECT_EQ(Tokenizer::StrStrLast(bytes, 5, "bc"), 1);
    EXPECT_EQ(Tokenizer::StrStrLast(bytes, 2, "bc"), -1);
    EXPECT_EQ(Tokenizer::StrStrLast(bytes, 6, ""), 0);
}

TEST(Dates, AreReadIntoLocalTime)
{
    setenv("TZ", "EAST-1", 1);
    const char* earliest = "00010101000000";
    for (const auto& [text, digits] : {
             std::pair{"D:2020", "20200101000000"},
             {"d20200000", "20200101000000"},
             {"20240229235958", "20240229235958"},
             {"D:191000101", "20000101000000"},
             {"D:191230405", "20230405000000"},
             {"D:20200101120000+02'00'", "20200101110000"},
             {"D:20200101120000-03'30'", "20200101163000"},
             {"D:20200101120000-03'30", "20200101160000"},
             {"D:20200101120000Z", "20200101130000"},
             {"2020-03-05T10:20:30", "20200305102030"},
             {"3/5/2020 1:15:38 PM", "20200305131538"},
             {"5 March 2020", "20200305000000"},
             {"D:20230229", earliest},
             {"D:202", earliest},
             {"", earliest},
             {"yesterday", earliest},
         })
        EXPECT_EQ(FormatDateDigits(PdfString(kNoKey, std::string_view(text)).ToDate()), digits) << text;
    unsetenv("TZ");
}

/// The bytes of the blocks in use, the allocator's own bytes in them included.
size_t HeapInUse()
{
    const struct mallinfo2 info = mallinfo2();
    return info.uordblks + info.hblkhd;
}

TEST(ReadBudget, ChargesAtLeastWhatValuesHold)
{
    constexpr size_t kCount = 10'000;
    // A number or string keeps the file's text in a kind of its own where it must, so that the others keep the size
    // that they had without it: the allocator's block of 80 or 112 bytes, and a place in the list.
    constexpr size_t kNoBound = SIZE_MAX;
    for (const auto& [value, bound] : {
             std::pair{"1"sv, size_t{96}},
             {"()", 128},
             {"0.0000001", kNoBound},
             {"(a\rb)", kNoBound},
             {"(a)", kNoBound},
             {"(abcdefghijklmnopq)", kNoBound},
             {"<4G>", kNoBound},
             {"/n", kNoBound},
             {"/nnnnnnnnnnnnnnnnnnnn", kNoBound},
             {"/n#4", kNoBound},
             {"a", kNoBound},
             {"TRUE", kNoBound},
             {"true", kNoBound},
             {"null", kNoBound},
             {"[]", kNoBound},
             {"<<>>", kNoBound},
         })
    {
        std::string text = "[";
        for (size_t i = 0; i < kCount; ++i)
            text.append(value).append(" ");
        text += "]";
        ObjectParser parser = ParserOf(text);
        const size_t before = HeapInUse();
        const std::unique_ptr<PdfObject> array = parser.ParseObject();
        const size_t held = HeapInUse() - before;
        EXPECT_GE(ReadBudget::Memory(*array), held) << value;
        EXPECT_LE(held, bound * kCount) << value;
    }
}

TEST(ReadBudget, HoldsValuesAndDecodedDataInOneAmount)
{
    constexpr size_t kMegabyte = 1 << 20;
    for (const size_t fileSize : {kMegabyte, 40 * kMegabyte})
    {
        const size_t memory = std::max(192 * kMegabyte, 32 * kMegabyte + 5 * fileSize);
        // Decoded data may take more than the file's share, but not all of the fixed amount.
        const size_t decodable =
            std::min(memory, 32 * kMegabyte + 5 * fileSize + std::min(64 * fileSize, 128 * kMegabyte));
        {
            ReadBudget budget(fileSize);
            const ReadBudget::Operation operation(budget);
            EXPECT_EQ(budget.DecodableBytes(), decodable) << fileSize;
            budget.CountDecoded(decodable);
            EXPECT_EQ(budget.DecodableBytes(), 0u) << fileSize;
            budget.Hold(memory - decodable);
            EXPECT_THAT([&] { budget.Hold(1); }, Raises(51, "The file is too complex to be read.")) << fileSize;
        }
        {
            ReadBudget budget(fileSize);
            const ReadBudget::Operation operation(budget);
            budget.Hold(memory - kMegabyte);
            EXPECT_EQ(budget.DecodableBytes(), kMegabyte) << fileSize;
            EXPECT_THAT([&] { budget.CountDecoded(kMegabyte + 1); }, Raises(51, "The file is too complex to be read."))
                << fileSize;
        }
    }
}

} // namespace
} // namespace pdf
