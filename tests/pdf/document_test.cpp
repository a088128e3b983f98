// The cross-reference table, the file as a whole, and its pages.
#include "pdf/helpers.h"
#include "support/pdf_checks.h"

#include <thread>

namespace pdf {
namespace {

using testing::HasSubstr;

// The header takes 19 bytes: 9 for the version line, then "%", eight bytes above 127 and a line
// feed. Those high bytes mark the file as binary for programs that move it. Offsets expected in
// the tests below start from this length.
const std::string kHeader = "%PDF-1.3\n%\xC3\x87\xC3\xAC\xC2\x8F\xC2\xA2\n";

// Works once for each document, since a second save after a successful one raises error 41.
std::string Saved(PdfDocument& document)
{
    return std::string(AsChars(document.SaveToMemory()));
}

TEST(CrossReferenceTable, IsWrittenInRunsUntilItsHolesAreChainedAsFree)
{
    PdfXRef table;
    EXPECT_EQ(Written(table), "");
    EXPECT_THROW(table.CheckForHoles(), std::out_of_range);

    // The arguments are offset, object number and generation. The entries arrive out of order and
    // are written sorted by number; 3 and 4 are missing, so object 5 starts a run of its own.
    table.AddEntry(0, 0, 65535, 'f');
    table.AddEntry(140, 5, 2);
    table.AddEntry(15, 1, 0);
    table.AddEntry(74, 2, 0);
    EXPECT_EQ(Written(table), "xref\n0 3\n0000000000 65535 f \n0000000015 00000 n \n0000000074 00000 n \n"
                              "5 1\n0000000140 00002 n \n");
    // The holes 3 and 4 become free entries of generation 1. The chain goes from entry 0 to 3,
    // from 3 to 4, and from 4 back to 0, which ends it. With no gap left, a single run of six
    // covers the table.
    table.CheckForHoles();
    EXPECT_EQ(Written(table), "xref\n0 6\n0000000003 65535 f \n0000000015 00000 n \n0000000074 00000 n \n"
                              "0000000004 00001 f \n0000000000 00001 f \n0000000140 00002 n \n");
}

TEST(CrossReferenceTable, KeepsTheFirstEntryUnlessThatIsFree)
{
    PdfXRef table;
    EXPECT_EQ(table.NextObjNumber(), 1);
    table.AddEntry(100, 7, 0);
    table.AddEntry(200, 7, 0);
    table.AddEntryNewStyle(0, 3, 0);
    table.AddEntryNewStyle(1, 9, 0);
    EXPECT_EQ(table.GetOffset(0, 65535), 3);
    table.AddEntry(300, 3, 0);

    // Object 7 keeps offset 100 although 200 was added later. The generation has to match as well:
    // asking for generation 1 gives 0, the same answer as for a null reference.
    EXPECT_EQ(table.GetOffset(7, 0), 100);
    EXPECT_EQ(table.GetOffset(7, 1), 0);
    EXPECT_EQ(table.GetOffset(3, 0), 300);
    EXPECT_EQ(table.GetOffset(nullptr), 0);
    // The next number is one past the highest object, 7. An empty table starts at 1, since number
    // 0 belongs to the head of the free list.
    EXPECT_EQ(table.NextObjNumber(), 8);
}

TEST(Document, IsWrittenByteForByte)
{
    PdfDocument document;
    // A given identifier makes the output repeatable, and both halves of /ID show it.
    document.Init("000102030405060708090a0b0c0d0e0f");
    document.set_Title("Not written");
    document.set_Producer("P");
    // The offsets follow from the lengths: the header ends at 19, the catalog takes 49 bytes (68),
    // the page tree 34 (102) and the information dictionary 35. That puts the table at 137, the
    // number after startxref. Changing even one space in the writer moves them.
    EXPECT_EQ(Saved(document), kHeader + "1 0 obj\n<</Type /Catalog\n/Pages 2 0 R\n>>\nendobj\n\n"
                                         "2 0 obj\n<</Type /Pages\n>>\nendobj\n\n"
                                         "3 0 obj\n<</Producer (P)\n>>\nendobj\n\n"
                                         "xref\n0 4\n0000000000 65535 f \n0000000019 00000 n \n"
                                         "0000000068 00000 n \n0000000102 00000 n \n"
                                         "trailer\n<</Size 4\n/Root 1 0 R\n/Info 3 0 R\n"
                                         "/ID [<000102030405060708090A0B0C0D0E0F> <000102030405060708090A0B0C0D0E0F>]\n"
                                         ">>\nstartxref\n137\n%%EOF\n");
    EXPECT_THAT([&] { document.SaveToMemory(); }, Raises(41, "A document cannot be saved more than once ."));
}

TEST(Document, IsOnlyAHeaderAndTakesNoPagesBeforeInit)
{
    PdfDocument document;
    // Without Init there is no page tree to add to, so the call fails. Saving still works but
    // gives neither objects nor a table.
    EXPECT_THAT([&] { document.get_Pages().Add(); },
                testing::ThrowsMessage<std::logic_error>(HasSubstr("not been initialised")));
    EXPECT_EQ(Saved(document), kHeader);
}

TEST(Document, GetsAnIdentifierOfItsOwn)
{
    const OnePage first;
    // The pause sets the two creation times apart, so the test does not ask for different
    // identifiers within the same instant.
    std::this_thread::sleep_for(std::chrono::milliseconds(2));
    const OnePage second;
    EXPECT_EQ(first.document->m_objID.get_Length(), 16U);
    EXPECT_TRUE(first.document->m_objID.Equals(first.document->m_objID2));
    EXPECT_FALSE(first.document->m_objID.Equals(second.document->m_objID));
}

TEST(Document, CanStillBeDrawnOnAndSavedAfterItsOutputFailed)
{
    // Fails in two ways: in Write once the total passes the room given, or in Flush if everything
    // fitted.
    struct FullDisk : PdfOutput
    {
        explicit FullDisk(size_t bytes) : room(bytes) {}
        void Write(ByteView bytes) override
        {
            if (Append(bytes) > room)
                throw std::length_error("full");
        }
        // Everything has been written when the last bytes fail to reach the disk.
        void Flush() override { throw std::length_error("full"); }
        size_t room;
    };

    OnePage sheet;
    sheet.canvas.DrawText("Long enough for its contents to be compressed", "x=10; y=700", sheet.helvetica);
    // A room of 300 bytes runs out in the middle of the file. 1 << 20 = 1048576 holds all of it,
    // so that round fails only at the flush.
    for (const size_t room : {300, 1 << 20})
    {
        FullDisk disk(room);
        EXPECT_THROW(sheet.document->Dump(disk), std::length_error) << room;
        // Drawing goes on after each failure. If the failed save had left the contents compressed,
        // this text would land behind compressed bytes and the page could not be read back. The
        // text check below also shows that each line appears once.
        sheet.canvas.DrawText("More after " + std::to_string(room), "x=10; y=600", sheet.helvetica);
    }
    sheet.document->get_Pages().Add();

    const Bytes file = sheet.document->SaveToMemory();
    EXPECT_TRUE(support::IsValidPdf(file));
    EXPECT_EQ(support::PdfPageText(file, 1), "Long enough for its contents to be compressed\nMore after 300\n"
                                             "More after 1048576\n");
    EXPECT_EQ(support::PdfPageCount(file), 2);
}

TEST(Document, TellsItsOutputWhichObjectsToEncrypt)
{
    // Sorts the bytes by the flag that the document sets on its output while it writes, so the
    // test can see what was meant to be encrypted.
    struct Cipher : PdfOutput
    {
        void Write(ByteView bytes) override { (m_bEncrypt ? secret : *this).Append(bytes); }
        PdfStream secret;
    } output;

    PdfDocument document;
    document.Init();
    // Encryption is set up by hand. Init has taken objects 1 to 3, so the encryption dictionary
    // becomes 4 and the plain dictionary 5.
    document.m_bEncrypted = true;
    document.m_pKey = StreamOf("key");
    document.m_pEncDict = &document.AddNewIndirectObject(pdfIndirectEncDict);
    // A reader needs this dictionary before it can decrypt anything, so it has to be written in
    // the clear.
    document.m_pEncDict->m_bEncryptable = false;
    document.AddNewIndirectObject(pdfIndirectDict);
    document.Dump(output);

    // Object 5 goes to the secret part, while the header, object 4, the table and the trailer stay
    // outside it.
    EXPECT_THAT(Chars(output.secret), testing::EndsWith("endobj\n\n5 0 obj\n<<>>\nendobj\n\n"));
    EXPECT_THAT(Chars(output), testing::StartsWith(kHeader + "4 0 obj\n<<>>\nendobj\n\nxref\n"));
    EXPECT_THAT(Chars(output), HasSubstr(">]\n/Encrypt 4 0 R\n>>\nstartxref\n"));
    EXPECT_EQ(Chars(output.m_pMasterKey.value()), "key");
    EXPECT_EQ(Chars(output.m_pEncKey.value()), "key");
}

TEST(Pages, AreWrittenWithTheirTreeSizeAndRotation)
{
    OnePage sheet;
    PdfPage& letter = sheet.document->get_Pages().Add();
    // The second rotation replaces the first, and a negative multiple of 90 is written as given.
    letter.set_Rotate(90);
    letter.set_Rotate(-180);
    letter.set_Height(700.5);
    // Set through the field, the trim box does not show up in the page, whereas the crop box
    // reached through its getter does. The crop box also keeps the default height of 792, although
    // the page height was changed before.
    letter.m_ptrTrimBox.set_Left(1);
    letter.get_CropBox().set_Left(10);

    const std::string file = Saved(*sheet.document);
    EXPECT_THAT(file, HasSubstr("2 0 obj\n<</Type /Pages\n/Count 2\n/Kids [4 0 R 6 0 R]\n>>"));
    EXPECT_THAT(file, HasSubstr("4 0 obj\n<</Type /Page\n/Parent 2 0 R\n/MediaBox [0 0 750 800]\n/Contents 5 0 R\n>>"));
    EXPECT_THAT(file,
                HasSubstr("/Contents 7 0 R\n/Rotate -180\n/MediaBox [0 0 612 700.5]\n/CropBox [10 0 612 792]\n>>"));
}

TEST(Pages, KeepTheirOrderThroughInsertingAndRemoving)
{
    OnePage sheet;
    PdfPages pages = sheet.document->get_Pages();
    const auto label = [&](PdfPage& page, const char* text) {
        page.get_Canvas().DrawText(text, "x=10; y=90", sheet.helvetica);
    };
    // The next page of the last page is a new one of the same size, 750 wide. Adding before 1 and
    // then before 3 gives: first, removed, second, third.
    label(sheet.page, "removed");
    label(sheet.page.get_NextPage(), "third");
    label(pages.Add(100, 100, 1), "first");
    label(pages.Add(3), "second");
    EXPECT_EQ(sheet.page.get_Index(), 2);
    EXPECT_EQ(&sheet.page.get_NextPage(), &pages.get_Item(3));
    EXPECT_EQ(pages.get_Item(4).get_Width(), 750);

    pages.Remove(2);
    // A removed page reports index 0, and the reference to it stays usable. What is drawn on it
    // must not reach the file.
    EXPECT_EQ(sheet.page.get_Index(), 0);
    label(sheet.page, "harmless");

    const Bytes file = sheet.document->SaveToMemory();
    EXPECT_TRUE(support::IsValidPdf(file));
    EXPECT_THAT(AsChars(file), HasSubstr("/Count 3\n"));
    for (const auto& [page, text] : {std::pair{1, "first\n"}, {2, "second\n"}, {3, "third\n"}})
        EXPECT_EQ(support::PdfPageText(file, page), text);
}

TEST(Pages, RefuseBadNumbersAndRotations)
{
    OnePage sheet;
    PdfPages pages = sheet.document->get_Pages();
    // With one page, only 1 is a valid index. Even inserting before 2, just past the end, is
    // refused, and the count shows that no failed call changed the tree.
    for (const int index : {-2, 0, 2})
    {
        EXPECT_THAT([&] { pages.Add(100, 100, index); }, Raises(4, "InsertBefore argument out of range."));
        EXPECT_THAT([&] { pages.get_Item(index); }, Raises(4, "Index out of range."));
        EXPECT_THAT([&] { pages.Remove(index); }, Raises(4, "Index out of range."));
    }
    EXPECT_EQ(pages.get_Count(), 1);
    EXPECT_THAT([&] { sheet.page.set_Rotate(45); }, Raises(47, "Rotate value must be a multiple of 90."));
}

/// Page 12 under node 11 under root 10, as if read from a file whose root names the node as its own parent.
struct PageFromAFile : testing::Test
{
    // The object is marked as read and unchanged, so a modified flag seen later proves that the
    // tested call set it.
    PdfIndirectObj& Existing(enumIndirectType type, int32_t number, int32_t parent)
    {
        PdfIndirectObj& object = document.AddNewIndirectObject(type);
        object.m_bExisting = true;
        object.m_bModified = false;
        object.m_nObjNumber = number;
        object.m_objAttributes.Emplace<PdfRef>("Parent", parent, 0);
        return object;
    }

    PageFromAFile()
    {
        root.AddInt("Count", 1);
        root.AddArray("Kids").Emplace<PdfRef>(kNoKey, 11, 0);
        // AddArray returns the array that already stands under this key, so the pointer leads to
        // the list just filled. Pages added later appear beside the old entry because of this.
        node.m_pParentArrayOfKids = &root.AddArray("Kids");
        node.AddInt("Count", 1);
        node.AddArray("Kids").Emplace<PdfRef>(kNoKey, 12, 0);
        pageObject.m_pParentArrayOfKids = &node.AddArray("Kids");
        pageObject.m_objAttributes.Emplace<PdfRef>("Contents", 13, 0);
        page.m_pParentObj = &node;
    }

    PdfDocument document;
    // The parents form a loop: 10 names 11 and 11 names 10. A walk up the tree has to notice this,
    // or it would never end. The members are built in this order, before the constructor body uses
    // them.
    PdfIndirectObj& root = Existing(pdfIndirectPageRoot, 10, 11);
    PdfIndirectObj& node = Existing(pdfIndirectPages, 11, 10);
    PdfIndirectObj& pageObject = Existing(pdfIndirectPage, 12, 11);
    // The page goes straight into the list, since adding it through the page collection would
    // change the tree that the test sets up.
    PdfPage& page = *document.m_ptrPages.emplace_back(std::make_unique<PdfPage>(document, pageObject));
};

TEST_F(PageFromAFile, IsDrawnOnAfterItsOldContentsWithItsOwnResources)
{
    page.m_pResourceObj = &Existing(pdfIndirectResource, 14, 0);
    // F1 counts as taken, so the new font must become F2. Reusing the name would change what the
    // old contents show.
    document.m_listFontNames.insert("F1");
    page.get_Canvas().DrawText("a", "x=0; y=0", document.get_Fonts().get_Item("Courier"));

    // The old stream 13 stays in place, with one new stream before it and two after. The new ones
    // read 0 because numbers are given out at saving.
    EXPECT_THAT(Written(pageObject), HasSubstr("/Contents [0 0 R 13 0 R 0 0 R 0 0 R]\n>>"));
    EXPECT_THAT(Written(*page.m_pResourceObj), HasSubstr("R\n/Font <</F2 "));
    EXPECT_TRUE(pageObject.m_bModified && page.m_pResourceObj->m_bModified);
}

TEST_F(PageFromAFile, IsCountedInEveryAncestorAndRemovedAsAFreeObject)
{
    // The number is set by hand so the page can be recognised in /Kids. It goes in before page 12,
    // and both the node and the root must count it, each once, despite the loop.
    document.get_Pages().Add(1).m_pPageObj->m_nObjNumber = 20;
    EXPECT_THAT(Written(node), HasSubstr("/Count 2\n/Kids [20 0 R 12 0 R]"));
    EXPECT_THAT(Written(root), HasSubstr("/Count 2\n"));
    EXPECT_TRUE(root.m_bModified);

    document.get_Pages().Remove(2);
    EXPECT_THAT(Written(node), HasSubstr("/Count 1\n/Kids [20 0 R]"));
    // An object from the file is not just dropped: it stays marked as deleted and modified, so
    // that an update has a change to write for it.
    EXPECT_TRUE(pageObject.m_bDeleted && pageObject.m_bModified);
}

} // namespace
} // namespace pdf
