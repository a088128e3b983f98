// Tokens, direct objects and dates, read from text.
#include "pdf/helpers.h"

#include <atomic>
#include <cstring>
#include <new>

#if defined(__SANITIZE_ADDRESS__)
#define FOLLOW_HEAP_BY_SANITIZER_HOOKS 1
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
#define FOLLOW_HEAP_BY_SANITIZER_HOOKS 1
#endif
#endif

namespace {

// The heap's use and peak, in the blocks that the allocator gives, as the budget counts them: with the allocator's own
// word, in steps of 16, though it gives a large block whole pages. Signed, as a block given before it was followed may
// be given back.
std::atomic<ptrdiff_t> heapInUse = 0;
std::atomic<ptrdiff_t> heapPeak = 0;

void NoteAllocated(size_t size)
{
    const ptrdiff_t inUse = heapInUse += static_cast<ptrdiff_t>(pdf::AllocatedMemory(size));
    for (ptrdiff_t peak = heapPeak; inUse > peak && !heapPeak.compare_exchange_weak(peak, inUse);)
        ;
}

void NoteFreed(size_t size)
{
    heapInUse -= static_cast<ptrdiff_t>(pdf::AllocatedMemory(size));
}

} // namespace

#ifdef FOLLOW_HEAP_BY_SANITIZER_HOOKS

// The address sanitizer keeps its own allocator, with all its checks; it tells of every block given and taken back.
extern "C" int __sanitizer_install_malloc_and_free_hooks(void (*allocated)(const volatile void*, size_t),
                                                         void (*freed)(const volatile void*));
extern "C" size_t __sanitizer_get_allocated_size(const volatile void* block);

namespace {

void Allocated(const volatile void* /*block*/, size_t size)
{
    NoteAllocated(size);
}

void Freed(const volatile void* block)
{
    if (block)
        NoteFreed(__sanitizer_get_allocated_size(block));
}

[[maybe_unused]] const int hooksInstalled = __sanitizer_install_malloc_and_free_hooks(Allocated, Freed);

} // namespace

#else

namespace {

// Each block starts with its size.
constexpr size_t kSizeWord = 16;

} // namespace

void* operator new(size_t size)
{
    auto* block = static_cast<unsigned char*>(std::malloc(size + kSizeWord));
    if (!block)
        throw std::bad_alloc();
    std::memcpy(block, &size, sizeof(size));
    NoteAllocated(size);
    return block + kSizeWord;
}

void operator delete(void* value) noexcept
{
    if (!value)
        return;
    unsigned char* block = static_cast<unsigned char*>(value) - kSizeWord;
    size_t size = 0;
    std::memcpy(&size, block, sizeof(size));
    NoteFreed(size);
    std::free(block);
}

void operator delete(void* value, size_t /*size*/) noexcept
{
    operator delete(value);
}

// The other forms, so that every block comes from and goes back to the same pair.
void* operator new[](size_t size)
{
    return operator new(size);
}

void* operator new(size_t size, const std::nothrow_t& /*tag*/) noexcept
{
    try
    {
        return operator new(size);
    }
    catch (const std::bad_alloc&)
    {
        return nullptr;
    }
}

void* operator new[](size_t size, const std::nothrow_t& tag) noexcept
{
    return operator new(size, tag);
}

void operator delete[](void* value) noexcept
{
    operator delete(value);
}

void operator delete[](void* value, size_t /*size*/) noexcept
{
    operator delete(value);
}

void operator delete(void* value, const std::nothrow_t& /*tag*/) noexcept
{
    operator delete(value);
}

void operator delete[](void* value, const std::nothrow_t& /*tag*/) noexcept
{
    operator delete(value);
}

#endif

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

/// A parser whose budget is at hand.
struct BudgetedParser : ObjectParser
{
    using ObjectParser::m_budget;
    using ObjectParser::ObjectParser;
};

/// The most that the heap holds beyond what it held before, while `text` is read; and whether it is read when the
/// budget has `room` bytes left of what any small file may hold.
std::pair<size_t, bool> ReadWithRoom(std::string_view text, size_t room)
{
    BudgetedParser parser(AsBytes(text));
    const ReadBudget::Operation operation(parser.m_budget);
    parser.m_budget.Hold((size_t{192} << 20) - room);
    heapPeak = heapInUse.load();
    const ptrdiff_t before = heapInUse;
    try
    {
        parser.ParseObject();
        return {static_cast<size_t>(heapPeak - before), true};
    }
    catch (const PdfException&)
    {
        return {static_cast<size_t>(heapPeak - before), false};
    }
}

/// The budget holds at least what reading `text` holds, at its most: with that room less a byte it is refused.
void ExpectChargedAtItsPeak(std::string_view text, std::string_view name)
{
    const auto [peak, read] = ReadWithRoom(text, size_t{64} << 20);
    ASSERT_TRUE(read) << name;
    EXPECT_FALSE(ReadWithRoom(text, peak - 1).second) << name << ": " << peak << " bytes held";
}

TEST(ReadBudget, ChargesKeysAtTheirPeak)
{
    // Keys whose file text is kept, nested, and a long plain key.
    const std::string ambiguous = std::string(64 << 10, 'k') + "#ZZ";
    std::string nested = "1";
    for (int level = 0; level < 8; ++level)
        nested = "<</" + ambiguous + " " + nested + ">>";
    ExpectChargedAtItsPeak(nested, "nested keys with their text");
    ExpectChargedAtItsPeak("<</" + std::string(1 << 20, 'k') + " [1 2]>>", "a long key");
    ExpectChargedAtItsPeak("[" + std::string(1 << 20, 'w') + "]", "a long word");
}

TEST(ReadBudget, ChargesOtherShapesAtTheirPeak)
{
    const std::string ambiguous = std::string(256 << 10, 'k') + "#ZZ";
    const std::string plain(256 << 10, 'p');
    std::string arrays = "1";
    for (int level = 0; level < 6; ++level)
        arrays = "<</" + ambiguous + " [" + arrays + "]>>";
    const std::string digits = std::string(1 << 20, '0') + "7";
    std::string flat = "<<";
    for (int i = 0; i < 20000; ++i)
        flat += "/" + std::to_string(i) + std::string(40, 'k') + "#ZZ [1] ";
    flat += ">>";
    std::string flatPlain = "<<";
    for (int i = 0; i < 20000; ++i)
        flatPlain += "/" + std::to_string(i) + std::string(40, 'k') + " [1] ";
    flatPlain += ">>";
    std::string deep = "1";
    for (int level = 0; level < 120; ++level)
        deep = "<</" + std::string(40, 'k') + "#ZZ [" + deep + "]>>";
    std::string deepPlain = "1";
    for (int level = 0; level < 120; ++level)
        deepPlain = "<</" + std::string(40, 'k') + " [" + deepPlain + "]>>";
    std::string deepArrays = "1";
    for (int level = 0; level < 200; ++level)
        deepArrays = "[" + deepArrays + "]";
    const std::vector<std::pair<std::string, std::string>> cases{
        {flat, "many kept keys with arrays"},
        {flatPlain, "many long keys with arrays"},
        {deep, "kept keys in arrays 120 deep"},
        {deepPlain, "long keys in arrays 120 deep"},
        {deepArrays, "arrays 200 deep"},
        {arrays, "keys in arrays in dictionaries"},
        {"<</" + ambiguous + " /" + plain + "#ZZ>>", "a kept name under a kept key"},
        {"<</" + ambiguous + " " + std::string(1 << 20, 'w') + ">>", "a long word under a kept key"},
        {"<</" + plain + " " + digits + ">>", "a long number under a long key"},
        {"<</" + plain + " " + digits + " 0 R>>", "a long number before 0 R under a long key"},
        {"[" + digits + " " + digits + " R]", "two long numbers and R"},
        {"<</" + plain + " (" + std::string(1 << 20, 's') + "\\r)>>", "a kept string under a long key"},
        {"<</" + plain + " <</" + plain + "x <</" + plain + "y 1>>>>>>", "long keys nested"},
    };
    for (const auto& [text, name] : cases)
        ExpectChargedAtItsPeak(text, name);
}

TEST(ReadBudget, KeepsAllButDecodedDataWithinTheFileShareWhenDecodedDataIsGivenBack)
{
    // As the second of two filters does with what the first decoded: that leaves room for decoded data, and for all
    // else only what it had.
    constexpr size_t kMegabyte = 1 << 20;
    ReadBudget budget(kMegabyte);
    const ReadBudget::Operation operation(budget);
    budget.Hold(191 * kMegabyte);
    budget.CountDecoded(50 * kMegabyte);
    const size_t decodable = budget.DecodableBytes();
    budget.ReleaseDecoded(50 * kMegabyte);
    EXPECT_GT(budget.DecodableBytes(), decodable);
    budget.CountDecoded(decodable);
    EXPECT_THAT([&] { budget.Hold(kMegabyte + 1); }, Raises(51, "The file is too complex to be read."));
    budget.Hold(kMegabyte);
}

TEST(ReadBudget, LeavesNoTokenHeldAfterItsOperation)
{
    // What stays after an operation counts against the later ones; the text of a long token does not stay.
    const std::string text = "[" + std::string(1 << 20, 'w') + " 1]";
    BudgetedParser parser(AsBytes(text));
    const ptrdiff_t before = heapInUse;
    {
        const ReadBudget::Operation operation(parser.m_budget);
        parser.ParseObject();
    }
    EXPECT_LT(heapInUse - before, 1 << 10);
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
        const ptrdiff_t before = heapInUse;
        const std::unique_ptr<PdfObject> array = parser.ParseObject();
        const auto held = static_cast<size_t>(heapInUse - before);
        EXPECT_GE(ReadBudget::Memory(*array), held) << value;
        EXPECT_LE(held, bound * kCount) << value;
        ExpectChargedAtItsPeak(text, value);
    }
}

TEST(ReadBudget, HoldsValuesAndDecodedDataInOneAmount)
{
    constexpr size_t kMegabyte = 1 << 20;
    // Decoded data has room besides the file's share, which it may take too, but not all of the fixed amount; so a scan
    // at 600 dpi of 11 MB decodes to more than the fixed amount.
    for (const size_t fileSize : {kMegabyte, 11 * kMegabyte, 18 * kMegabyte})
    {
        const size_t room = std::min(64 * fileSize, 128 * kMegabyte);
        const size_t forValues = std::max(192 * kMegabyte, 32 * kMegabyte + 5 * fileSize);
        const size_t decodable = 32 * kMegabyte + 5 * fileSize + room;
        const size_t memory = forValues + room;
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
            // All else may not take the room of decoded data.
            ReadBudget budget(fileSize);
            const ReadBudget::Operation operation(budget);
            budget.Hold(forValues - kMegabyte);
            const size_t left = std::min(decodable, memory - forValues + kMegabyte);
            EXPECT_EQ(budget.DecodableBytes(), left) << fileSize;
            EXPECT_THAT([&] { budget.CountDecoded(left + 1); }, Raises(51, "The file is too complex to be read."))
                << fileSize;
            EXPECT_THAT([&] { budget.Hold(kMegabyte + 1); }, Raises(51, "The file is too complex to be read."))
                << fileSize;
        }
    }

    // What the pages of a document of 33 MB keep leaves room for a stream of 100 MB that an update adds, and those of
    // 40,200 copies of one page in 6 MB the room of decoded data.
    {
        ReadBudget budget(6 * kMegabyte);
        {
            const ReadBudget::Operation pages(budget);
            budget.Keep(100 * kMegabyte);
        }
        const ReadBudget::Operation stream(budget);
        EXPECT_EQ(budget.DecodableBytes(), 32 * kMegabyte + 5 * 6 * kMegabyte + 128 * kMegabyte);
    }
    ReadBudget budget(33 * kMegabyte);
    {
        const ReadBudget::Operation pages(budget);
        budget.Keep(180 * kMegabyte);
    }
    const ReadBudget::Operation stream(budget);
    budget.CountDecoded(100 * kMegabyte);
}

} // namespace
} // namespace pdf
