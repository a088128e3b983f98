/*
 * Builds PDF objects in memory and compares the exact bytes they write, so entry order, spaces and
 * line feeds all count. The tests go from strings through dictionaries and arrays to indirect
 * objects, which wrap a dictionary, a single value or a stream. Editing and copying are mostly
 * judged by writing the object afterwards, which shows what moved, what stayed and what is shared.
 */
#include "pdf/helpers.h"

namespace pdf {
namespace {

using namespace std::literals;

TEST(Strings, AreWrittenAsEscapedLatin1OrUtf16OrHexadecimal)
{
    // Text that fits Latin-1 takes one byte a character; other text becomes little-endian UTF-16
    // after the mark FF FE, which is not doubled if the text already starts with one. Escaping
    // works on bytes, so "(" becomes "\(" and then its zero byte. Raw bytes stay unconverted, and
    // streams are written as hexadecimal. The sv suffix keeps zero bytes inside the literals.
    const std::vector<std::pair<PdfString, std::string_view>> cases{
        {{"T", "(x)\\\r\n"}, "/T (\\(x\\)\\\\\\r\n)"},
        {{kNoKey, ""}, "()"},
        {{kNoKey, "é"}, "(\xE9)"},
        {{kNoKey, "Ω("}, "(\xFF\xFE\xA9\x03\\(\0)"sv},
        {{kNoKey, "😀"}, "(\xFF\xFE\x3D\xD8\x00\xDE)"sv},
        {{kNoKey, "\uFEFFA"}, "(\xFF\xFE\x41\0)"sv},
        {{kNoKey, std::nullopt}, "(\xFF\xFE)"},
        {{kNoKey, AsBytes("é")}, "(\xC3\xA9)"},
        {{kNoKey, StreamOf("\x01\xAB")}, "<01AB>"},
        {{kNoKey, PdfStream()}, "<>"},
    };
    for (const auto& [string, form] : cases)
    {
        EXPECT_EQ(Written(string), form);
        EXPECT_EQ(Written(*string.Copy()), form);
    }
}

TEST(Strings, AreReadBackAsTextOrNumber)
{
    for (const char* text : {"", "café", "Ω😀"})
        EXPECT_EQ(PdfString(kNoKey, text).ToString(), text);
    // Either byte order is recognised by its two-byte mark; a lone FE is no mark and reads as a
    // character.
    for (const auto& [bytes, text] : {std::pair{"\xFE\xFF\0A"sv, "A"}, {"\xFF\xFE\x41\0"sv, "A"}, {"\xFE"sv, "þ"}})
    {
        PdfString string(kNoKey, StreamOf(bytes));
        string.TestForAnsi();
        EXPECT_EQ(string.ToUnicode(0), text);
    }

    const PdfString bytes(kNoKey, AsBytes("\x80\x81\xE0\x04\x05"));
    EXPECT_EQ(bytes.ToUnicode(1252), "€\uFFFDà\x04\x05");
    EXPECT_EQ(bytes.ToUnicode(1251), "ЂЃа\x04\x05");
    EXPECT_EQ(bytes.ToUnicode(12345), std::nullopt);
    // The first four bytes count, highest first, so the fifth is ignored and the set top bit makes
    // the number negative. Shorter strings use what they have.
    EXPECT_EQ(bytes.ToLong(), static_cast<int32_t>(0x8081E004));
    EXPECT_EQ(PdfString(kNoKey, "AB").ToLong(), 0x4142);
}

TEST(Dictionaries, WriteAnEntryPerLineAndMoveAKeyAddedAgainToTheEnd)
{
    PdfDict dict(true);
    dict.Emplace<PdfName>("Type", "Pages");
    dict.Emplace<PdfNull>("A b");
    // A reference to nothing writes no entry, only the empty line after "A#20b null".
    dict.Emplace<PdfReference>("Nowhere");
    dict.Emplace<PdfDict>("Inner").Emplace<PdfBool>("On", true);
    dict.AddRGBArray("C", {1, 0.5, 0});
    dict.Emplace<PdfRef>("type", 4, 1);
    // Keys differ by case, so this replaces "Type" and leaves "type" alone.
    dict.Emplace<PdfName>("Type", "Page");
    EXPECT_EQ(Written(dict), "<</A#20b null\n\n/Inner <</On true\n>>\n/C [1 0.5 0]\n/type 4 1 R\n/Type /Page\n>>\n");
    EXPECT_EQ(Written(PdfDict("Key")), "/Key <<>>");
}

TEST(Arrays, AreEditedByPositionAndWrappedOnRequest)
{
    PdfArray array(kNoKey, std::array{1, 2, 3, 4});
    array.m_nItemsPerLine = 2;
    EXPECT_EQ(Written(array), "[1 2\n 3 4\n]");

    array.m_nItemsPerLine = 0;
    array.Insert(std::make_unique<PdfRef>(kNoKey, 7, 0), 0);
    // The array has five elements by now, so position 5 is its end; -1 also appends.
    array.Insert(std::make_unique<PdfRef>(kNoKey, 7, 1), 5);
    array.Insert(std::make_unique<PdfNull>(), -1);
    EXPECT_EQ(Written(array), "[7 0 R 1 2 3 4 7 1 R null]");

    // Number and generation must both match, so "7 0 R" stays. Removing by kNoKey takes nothing
    // out, although the elements have no names.
    array.RemoveRef(7, 1);
    array.RemoveLast();
    array.RemoveByIndex(2);
    array.RemoveByName(kNoKey);
    EXPECT_EQ(Written(array), "[7 0 R 1 3 4]");
    EXPECT_EQ(array.GetObject(4), nullptr);
    EXPECT_THROW(array.RemoveByIndex(4), std::out_of_range);
}

TEST(Copies, AreDeepExceptForTheStreamOfADictionary)
{
    PdfDictWithStream original("Im1");
    original.m_ref = {5, 0};
    original.Emplace<PdfArray>("Box").AddNumbers({1, 2});
    const auto copy = original.Copy();
    const auto entries = original.CopyDict();

    // Both changes come after the copying: the copy keeps its own [1 2], yet reads the 'd'
    // appended to the stream it shares.
    original.Find<PdfArray>("Box")->RemoveLast();
    original.GetStream().Append("data");
    EXPECT_EQ(Written(*copy), "/Im1 <</Box [1 2]\n>>");
    EXPECT_EQ(copy->m_ref, original.m_ref);
    EXPECT_EQ(dynamic_cast<PdfDictWithStream&>(*copy).getChar(), 'd');
    EXPECT_EQ(entries->m_nType, pdfDictionary);

    PdfDict heir;
    // The entries are moved, which leaves their source empty.
    heir.CopyPointers(*entries);
    EXPECT_EQ(Written(heir), "<</Box [1 2]\n>>");
    EXPECT_EQ(entries->get_Size(), 0U);
}

TEST(IndirectObjects, ChangeAttributesInPlaceAndLeaveOtherKindsAlone)
{
    PdfIndirectObj object;
    object.m_nObjNumber = 7;
    object.AddInt("N", 1);
    object.AddName("T", "Old");
    object.AddReference("R", nullptr);
    object.AddBool("B", true);
    object.ChangeInt("Count", 2);

    // A value of the same kind changes in its old place. ChangeInt adds to what is there, 2 - 3 =
    // -1, and creates a missing entry. The string replaces the boolean "B" and so goes to the end.
    object.AddNumber("N", 2.5);
    object.AddName("T", "New");
    object.AddReference("R", &object);
    object.AddString("B", "text");
    object.ChangeInt("Count", -3);

    // A name is not overwritten by a number, nor a number by a name; asking for a dictionary or
    // array there throws.
    object.AddInt("T", 1);
    object.AddName("N", "Name");
    EXPECT_THROW(object.AddDict("N"), std::bad_cast);
    EXPECT_THROW(object.AddArray("N"), std::bad_cast);
    EXPECT_EQ(Written(object), "7 0 obj\n<</N 2.5\n/T /New\n/R 7 0 R\n/Count -1\n/B (text)\n>>\nendobj\n\n");
}

TEST(IndirectObjects, KeepASingleValueApartFromEndobj)
{
    PdfIndirectObj object;
    EXPECT_EQ(Written(object), "0 0 obj\n<<>>\nendobj\n\n");

    // Each call replaces the value held by the same object, so no earlier one shows in the next
    // result.
    const auto holding = [&object](const PdfObject& value) {
        object.m_pSimpleValue = value.Copy();
        return Written(object);
    };
    EXPECT_EQ(holding(PdfNumber(kNoKey, 5)), "0 0 obj\n5\nendobj\n\n");
    EXPECT_EQ(holding(PdfArray()), "0 0 obj\n[]\nendobj\n\n");
    EXPECT_EQ(holding(PdfBool(kNoKey, true)), "0 0 obj\ntrue\nendobj\n\n");
    EXPECT_EQ(holding(PdfRef(kNoKey, 3, 0)), "0 0 obj\n3 0 R\nendobj\n\n");
    // Unlike the other values, a string gets no line feed before "endobj".
    EXPECT_EQ(holding(PdfString(kNoKey, "a")), "0 0 obj\n(a)endobj\n\n");
}

TEST(IndirectObjects, CompressDrawingCommandsOfMoreThan50BytesWhenWrittenAndKeepThemAsTheyAre)
{
    PdfIndirectObj contents(pdfIndirectContents);
    EXPECT_EQ(Written(contents), "0 0 obj\n<</Length 0\n>>\nstream\nendstream\nendobj\n\n");
    // Fifty bytes is the longest content still written plain; the tests below add one more.
    const std::string fifty(50, 'q');
    contents.m_objStream.Append(fifty);
    EXPECT_EQ(Written(contents), "0 0 obj\n<</Length 50\n>>\nstream\n" + fifty + "\nendstream\nendobj\n\n");

    PdfIndirectObj longer(pdfIndirectContents);
    longer.m_objStream.Append(fifty + "Q");
    const std::string first = Written(longer);
    EXPECT_EQ(first, "0 0 obj\n<</Filter /FlateDecode\n/Length " + std::to_string(Deflated(fifty + "Q").size()) +
                         "\n>>\nstream\n" + Deflated(fifty + "Q") + "\nendstream\nendobj\n\n");
    // Compression works on the output alone: a second write gives the same bytes, and neither the
    // stream nor the attributes keep a trace of it.
    EXPECT_EQ(Written(longer), first);
    EXPECT_EQ(Chars(longer.m_objStream), fifty + "Q");
    EXPECT_EQ(longer.m_objAttributes.GetObjectByName("Filter"), nullptr);

    // The kind matters as well as the size: an embedded file of 51 bytes is written as it is.
    PdfIndirectObj file(pdfIndirectEmbeddedFile);
    file.m_objStream.Append(fifty + "Q");
    EXPECT_THAT(Written(file), testing::HasSubstr("<</Length 51\n>>\nstream\n" + fifty));
}

} // namespace
} // namespace pdf
