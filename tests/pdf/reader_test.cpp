// What opening a file finds in it.
#include "pdf/handmade_file.h"
#include "pdf/helpers.h"

namespace pdf {
namespace {

using testing::ElementsAre;

// Builds small PDF files from lists of object texts, opens them and checks the document that
// results: its information, page tree, resources, images and resolved references. An object's
// number is its place in the list, counted from one, so reordering a list breaks the references in
// it. This catalog goes first and expects the root of the pages as the second object.
const std::string kCatalog = "<</Type/Catalog/Pages 2 0 R>>";

// The order is that of a PDF box array, so results compare directly with the numbers in the file
// text.
std::array<float, 4> Sides(const PdfRect& box)
{
    return {box.get_Left(), box.get_Bottom(), box.get_Right(), box.get_Top()};
}

// Reads the second object with its references replaced, and writes it back as text. The opened
// document is a temporary that lives until the return expression is done, so the text must be made
// within that same expression.
std::string Resolved(const std::vector<std::string>& objects)
{
    PdfInput::StreamList streams;
    return Written(*Opened(HandmadeFile(objects))->m_pInput->ParseGenericObject(PdfRef(kNoKey, 2), 0, streams));
}

TEST(Reader, FindsTheVersionTheInformationAndTheNames)
{
    // FEFF marks UTF-16 text, and 03A9 is the omega. The producer is a name instead of a string,
    // so it reads as empty.
    const auto document = Opened(HandmadeFile(
        {"<</Names 3 0 R>>",
         "<</Title<FEFF03A9>/Author(A)/Subject(S)/Keywords(K)/Creator(C)/Producer/NoString/ModDate(D:20240105)>>",
         "<</Dests 1>>"},
        "/Info 2 0 R"));
    EXPECT_EQ(document->m_bstrOriginalVersion, "1.4");
    EXPECT_THAT((std::array{document->get_Title(), document->m_bstrAuthor, document->m_bstrSubject,
                            document->m_bstrKeywords, document->m_bstrCreator, document->get_Producer()}),
                ElementsAre("Ω", "A", "S", "K", "C", ""));
    EXPECT_EQ(FormatDateDigits(document->m_dtModDate), "20240105000000");
    EXPECT_EQ(document->m_dtCreationDate, kEarliestDate);
    EXPECT_EQ(Written(*document->m_pNamesObj), "3 0 obj\n<</Dests 1\n>>\nendobj\n\n");

    // Object 3 is known already, so the same object comes back, and the font type and null value
    // passed here change nothing.
    PdfIndirectObj& again = document->AddExistingIndirectObject(pdfIndirectFont, {3, 0}, PdfNull());
    EXPECT_EQ(&again, document->m_pNamesObj);
    EXPECT_EQ(again.m_nType, pdfIndirectInfo);
}

TEST(Reader, TakesTheNewestObjectsAndTheOldestIdentifier)
{
    std::string file = HandmadeFile({"<<>>", "<</Title(Old)>>"}, "/ID[(first)(x)]");
    const size_t oldTable = file.find("xref");
    // Must be taken before the new object is appended, as it is the offset that the new table
    // gives for it.
    const size_t newInfo = file.size();
    file += "2 0 obj<</Title(New)>>endobj\n";
    // The right side is evaluated before the append, so file.size() is still the offset where this
    // new table starts, as startxref needs. /Prev leads on to the old table.
    file += "xref\n2 1\n" + std::to_string(newInfo) + " 0 n\ntrailer<</Root 1 0 R/Info 2 0 R/ID[(second)(x)]/Prev " +
            std::to_string(oldTable) + ">>startxref\n" + std::to_string(file.size()) + "\n%%EOF";

    const auto document = Opened(file);
    EXPECT_EQ(document->get_Title(), "New");
    EXPECT_EQ(Chars(document->m_objID), "first");
    // The file's second identifier is the single byte x in both trailers; 16 bytes show that it
    // was not taken over.
    EXPECT_EQ(document->m_objID2.get_Length(), 16u);
}

TEST(Reader, RenumbersATableThatIsHeadedWithOneByMistake)
{
    std::string file = HandmadeFile({"<<>>", "<</Title(T)>>"}, "/Info 2 0 R");
    // The entries still begin with the one for object 0. Taken literally, object 2 would get the
    // offset of object 1, and the title would not be found.
    file.replace(file.find("xref\n0 3"), 8, "xref\n1 3");
    EXPECT_EQ(Opened(file)->get_Title(), "T");
}

TEST(Reader, GivesPagesWhatTheirNearestAncestorHas)
{
    // Pages are objects 3 and 5. Object 4 has no type and is known as a node by its kids; the null
    // kid is passed over.
    const auto document = Opened(HandmadeFile({
        kCatalog,
        "<</Type/Pages/Kids[3 0 R null 4 0 R]/MediaBox[0 0 100 200]/Rotate 90/Resources<</Font<</F1 9 0 R>>>>>>",
        "<</Type/Page/TrimBox[1 2 3]>>",
        "<</Kids[5 0 R]/CropBox 6 0 R/Rotate 180/Resources 7 0 R>>",
        "<</Type/Page/MediaBox[0 0 30 40]/BleedBox[4 3 2 1]>>",
        "[1 2 3 4]",
        "<</Font 8 0 R/XObject<</Im1 9 0 R>>/ColorSpace 10 0 R/ExtGState 11 0 R>>",
        "<</F2 9 0 R>>",
        "<</Subtype/Form/Resources<</Font<</F3 1 0 R>>>>>>",
        "<<>>",
        "<<>>",
    }));
    // An image or a font comes first here, and must already avoid the names of the old pages.
    EXPECT_EQ(document->OpenImage({}, false).m_bstrID, "Im2");
    ASSERT_EQ(document->get_Pages().get_Count(), 2);

    PdfPage& first = document->get_Pages().get_Item(1);
    // With no crop box of its own or above it, the page takes the inherited media box.
    EXPECT_THAT(Sides(first.get_CropBox()), ElementsAre(0, 0, 100, 200));
    // Three numbers make no box, so it stays empty.
    EXPECT_THAT(Sides(first.get_TrimBox()), ElementsAre(0, 0, 0, 0));
    EXPECT_EQ(first.get_Rotate(), 90);
    // The resources stand directly in the root of the pages, so that object itself is the holder.
    EXPECT_EQ(first.m_pResourceObj, document->m_pPageRootObj);
    EXPECT_EQ(first.FromFontNameToObjID("F1"), (ObjectId{9, 0}));

    PdfPage& second = document->get_Pages().get_Item(2);
    EXPECT_THAT(Sides(second.get_MediaBox()), ElementsAre(0, 0, 30, 40));
    EXPECT_THAT(Sides(second.get_CropBox()), ElementsAre(1, 2, 3, 4));
    // Corners stay in the order written and are not sorted.
    EXPECT_THAT(Sides(second.get_BleedBox()), ElementsAre(4, 3, 2, 1));
    EXPECT_EQ(second.get_Rotate(), 180);
    EXPECT_THAT((std::array{second.m_pResourceObj->m_nObjNumber, second.m_pFontDictObj->m_nObjNumber,
                            second.m_pCSDictObj->m_nObjNumber, second.m_pGStateDictObj->m_nObjNumber}),
                ElementsAre(7, 8, 10, 11));

    // F3 is inside the form Im1, so it is unknown until the page's XObjects are parsed; the next
    // new font is then F4.
    EXPECT_THAT(document->m_listFontNames, ElementsAre("F1", "F2"));
    document->m_pInput->ParseXObjects(second);
    EXPECT_EQ(document->get_Fonts().get_Item("Courier")->m_szID, "F4");
    EXPECT_FALSE(document->m_ptrIndirectObjectLocations.contains({9, 0}));
}

TEST(Reader, ReplacesReferencesByWhatTheyPointToDownToLevelThirty)
{
    EXPECT_EQ(Resolved({"<<>>", "<</A 3 0 R/B[4 0 R]/C 5 0 R/D 5 0 R>>", "4 0 R", "7", StreamObject("", "x")}),
              "<</A 7\n/B [7]\n/C <</Length 1\n>>\n/D <</Length 1\n>>\n>>");
    // The array contains itself: the outer one and 31 replacements make 32 brackets, and then the
    // reference is left as it is.
    EXPECT_EQ(Resolved({"<<>>", "[2 0 R]"}), std::string(32, '[') + "2 0 R" + std::string(32, ']'));
    // Object 3 is only a reference to itself, so there is no value to put in its place.
    EXPECT_EQ(Resolved({"<<>>", "[3 0 R]", "3 0 R"}), "[3 0 R]");
}

TEST(Reader, ExtractsImagesOnlyFromSevenPagesAndLeavesSpareSlotsEmpty)
{
    const auto images = [](const std::string& kids) {
        std::vector<std::string> objects{kCatalog,
                                         "<</Kids[" + kids + "]>>",
                                         StreamObject("/Filter/Fl", Deflated("a")),
                                         StreamObject("", "b"),
                                         "<</XObject<</B 4 0 R/NoStream<<>>>>>>",
                                         "<</Type/Page/Resources<</XObject<</B 4 0 R/A 3 0 R>>>>>>",
                                         "<</Type/Page/Resources 5 0 R>>"};
        // Fills up objects 8 to 13 with pages that have no images.
        objects.resize(13, "<</Type/Page>>");
        return Opened(HandmadeFile(objects))->ExtractImages();
    };
    const std::string six = "8 0 R 6 0 R 9 0 R 10 0 R 11 0 R 7 0 R ";
    EXPECT_FALSE(images(six));
    EXPECT_FALSE(images(six + "12 0 R 13 0 R"));
    // Images follow the order of pages and, within a page, of its dictionary, so B comes before A.
    // The stream that two pages use is given twice.
    std::vector<Bytes> expected{{'b'}, {'a'}, {'b'}};
    expected.resize(12);
    EXPECT_EQ(images(six + "12 0 R"), expected);
}

TEST(Reader, TakesThousandsOfPagesThatShareThousandsOfResources)
{
    // Going through all fonts again for each page would take 25 million steps, which would make
    // this test noticeably slow.
    constexpr int kCount = 5000;
    std::string kids;
    std::string fonts;
    for (int i = 1; i <= kCount; ++i)
    {
        // Three objects come before the pages, so page i is object 3 + i.
        kids += std::to_string(3 + i) + " 0 R ";
        fonts += "/F" + std::to_string(i) + " 1 0 R";
    }
    std::vector<std::string> objects{kCatalog, "<</Kids[" + kids + "]>>", "<</Font<<" + fonts + ">>>>"};
    objects.resize(3 + kCount, "<</Type/Page/Resources 3 0 R>>");

    const auto document = Opened(HandmadeFile(objects));
    EXPECT_EQ(document->get_Fonts().get_Item("Courier")->m_szID, "F5001");
    EXPECT_EQ(document->get_Pages().get_Count(), kCount);
}

} // namespace
} // namespace pdf
