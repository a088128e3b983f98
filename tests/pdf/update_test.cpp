// Changing an opened file and saving the update, and cross-reference streams, as qpdf and mutool see the result.
#include "pdf/handmade_file.h"
#include "pdf/sample_files.h"
#include "support/pdf_checks.h"

#include <regex>
#include <sstream>

namespace pdf {
namespace {

using support::IsValidPdf;
using testing::ElementsAre;
using testing::HasSubstr;
using testing::StartsWith;

// The font comes from the page's own document, because fonts belong to the document whose file
// will hold them.
void Write(PdfPage& page, const std::string& text, int y = 100)
{
    page.get_Canvas().DrawText(text, "x=20; y=" + std::to_string(y), page.m_pDoc->get_Fonts().get_Item("Courier"));
}

std::vector<std::string> PageTexts(ByteView file)
{
    std::vector<std::string> texts(support::PdfPageCount(file));
    // Pages are numbered from 1 and the vector from 0.
    for (size_t i = 0; i < texts.size(); ++i)
        texts[i] = support::PdfPageText(file, static_cast<int>(i) + 1);
    return texts;
}

/// The table as qpdf reads it, one line for each object.
std::string CrossReferences(ByteView file)
{
    const support::TempFolder folder;
    support::WriteFile(folder / "in.pdf", file);
    const support::CommandResult result = support::RunCommand({"qpdf", "--show-xref", folder / "in.pdf"});
    EXPECT_EQ(result.exitCode, 0) << result.output;
    // The leading line end lets a search for "\n5/0:" find the first entry as well, without also
    // matching the end of 15/0.
    return "\n" + result.output;
}

/// Two levels of nodes, inherited resources, and indirect /Kids, /Count and /Contents; no /Info and no /ID.
Bytes NestedFile()
{
    // Objects are numbered by their place in the list, starting at 1, so inserting one means
    // changing the references after it. The first page's /Contents leads to an array object, the
    // second page's is an array, and the third's is a stream.
    const std::string file = HandmadeFile({
        "<</Type/Catalog/Pages 2 0 R>>",
        "<</Type/Pages/Kids 3 0 R/Count 4 0 R/MediaBox[0 0 300 300]/Resources<</Font<</F1 13 0 R>>>>>>",
        "[5 0 R 8 0 R]",
        "3",
        "<</Type/Pages/Parent 2 0 R/Kids[6 0 R 7 0 R]/Count 2>>",
        "<</Type/Page/Parent 5 0 R/Contents 9 0 R>>",
        "<</Type/Page/Parent 5 0 R/Contents[11 0 R]>>",
        "<</Type/Page/Parent 2 0 R/Contents 12 0 R>>",
        "[10 0 R]",
        StreamObject("", Showing("One")),
        StreamObject("", Showing("Two")),
        StreamObject("", Showing("Three")),
        "<</Type/Font/Subtype/Type1/BaseFont/Helvetica>>",
    });
    return {file.begin(), file.end()};
}

// A named way to make a file. The maker is a plain function pointer, which the lambdas below can
// become because they capture nothing.
struct Source
{
    const char* name;
    Bytes (*make)();
};

// Runs each test once for each source, with a new original made for every run.
class Update : public testing::TestWithParam<Source>
{
protected:
    const Bytes original = GetParam().make();
};

// GoogleTest finds this by its name and argument type, and then shows the source's name in
// messages instead of raw bytes.
void PrintTo(const Source& source, std::ostream* out)
{
    *out << source.name;
}

// The sources differ in how their page trees and tables are laid out. A linearized file, for one,
// keeps its cross-references in two parts, with the first page's objects in front.
INSTANTIATE_TEST_SUITE_P(Files, Update,
                         testing::Values(Source{"Own", OwnFile}, Source{"Nested", NestedFile},
                                         Source{"Mutool", MutoolFile},
                                         Source{"MutoolCleaned",
                                                [] {
                                                    return Rewritten(OwnFile(), {"mutool", "clean", "-ggg"});
                                                }},
                                         Source{"Qpdf", [] { return Rewritten(NestedFile(), {"qpdf"}); }},
                                         Source{"QpdfLinearized", [] {
                                                    return Rewritten(MutoolFile(), {"qpdf", "--linearize"});
                                                }}));

TEST_P(Update, AddsTextAndPagesAfterTheOldBytesAndCanBeUpdatedAgain)
{
    const auto document = Opened(original);
    Write(document->get_Pages().get_Item(1), "More");
    Write(document->get_Pages().Add(), "Four");
    const Bytes updated = document->SaveToMemory();
    // An update is appended, so the old file must remain byte for byte at the front.
    EXPECT_TRUE(AsChars(updated).starts_with(AsChars(original)));
    EXPECT_TRUE(IsValidPdf(updated));

    // The second round opens the result of the first, so the reader has to follow the table of the
    // update back to the one before it.
    const auto again = Opened(updated);
    Write(again->get_Pages().get_Item(1), "Yet more", 50);
    // The nested source has no /Info, so setting the producer must also work where there is no
    // such object to change.
    again->set_Producer("Again");
    const Bytes twice = again->SaveToMemory();
    EXPECT_TRUE(IsValidPdf(twice));
    EXPECT_THAT(PageTexts(twice), ElementsAre("One\nMore\nYet more\n", "Two\n", "Three\n", "Four\n"));
    EXPECT_EQ(Opened(twice)->get_Producer(), "Again");
}

TEST_P(Update, RemovesAndInsertsPages)
{
    const auto document = Opened(original);
    // The number is taken before the removal, while the page object is certain to be there.
    const ObjectId removed = document->get_Pages().get_Item(3).m_pPageObj->Id();
    document->get_Pages().Remove(3);
    const Bytes shortened = document->SaveToMemory();
    EXPECT_TRUE(IsValidPdf(shortened));

    const auto again = Opened(shortened);
    const PdfRef removedRef(kNoKey, removed.number, removed.generation);
    // Once the update frees the object, a reference to it leads to null, as PDF asks for missing
    // objects.
    EXPECT_EQ(again->m_pInput->RemoveRef(&removedRef)->m_nType, pdfNull);
    PdfPages pages = again->get_Pages();
    // The pages are One and Two here, so the new page goes between them. "Lost" is then drawn on
    // the first page just before that page is removed, and its pending contents must not spoil the
    // file.
    Write(pages.Add(2), "Between");
    Write(pages.get_Item(1), "Lost");
    pages.Remove(1);
    const Bytes updated = again->SaveToMemory();
    EXPECT_TRUE(IsValidPdf(updated));
    EXPECT_THAT(PageTexts(updated), ElementsAre("Between\n", "Two\n"));
}

TEST(Updates, HoldNothingIfNothingChanged)
{
    const std::string original(AsChars(NestedFile()));
    const auto document = Opened(original);
    // Reading the page tree and disposing of the document must mark nothing as changed, so that
    // saving gives the old bytes and one line end.
    document->get_Pages();
    document->Dispose();
    EXPECT_EQ(AsChars(document->SaveToMemory()), original + "\n");
}

TEST(Updates, RaiseTheVersionButNeverLowerIt)
{
    // The version stands at bytes 5 to 7 of the header. 1.2 is raised to 1.3, the least that is
    // written, and higher ones stay.
    for (const auto& [before, after] : {std::pair{"1.2", "%PDF-1.3"}, {"1.5", "%PDF-1.5"}, {"2.0", "%PDF-2.0"}})
        EXPECT_EQ(AsChars(Opened(HandmadeFile({"<<>>"}).replace(5, 3, before))->SaveToMemory()).substr(0, 8), after);
}

TEST(Updates, CopyAFileThatIsNotInMemoryWithoutItsMacBinaryHeader)
{
    const support::TempFolder folder;
    const std::string rest(25'000, 'x');
    support::WriteFile(folder / "old.pdf", "mac%PDF-1.1" + rest);
    PdfDocument document;
    // The fields are set by hand, as no file is opened here. The size 3 is that of "mac", which
    // the copy skips, and the version changes from 1.1 to 1.3 on the way.
    document.m_bstrPath = folder / "old.pdf";
    document.m_bIsMac = true;
    document.m_nMacBinarySize = 3;
    PdfOutput output;
    document.DumpExistingFile(output);
    EXPECT_EQ(Chars(output), "%PDF-1.3" + rest);
}

TEST(Updates, GiveAPageWithBrokenResourcesNewOnes)
{
    // The file has three objects, so /Resources points to one that doesn't exist. Drawing needs a
    // place for its font and has to make a new dictionary.
    const auto document = Opened(HandmadeFile({"<</Type/Catalog/Pages 2 0 R>>", "<</Type/Pages/Kids[3 0 R]/Count 1>>",
                                               "<</Type/Page/Parent 2 0 R/MediaBox[0 0 300 300]/Resources 9 0 R>>"}));
    Write(document->get_Pages().get_Item(1), "Text");
    EXPECT_THAT(PageTexts(document->SaveToMemory()), ElementsAre("Text\n"));
}

TEST(Updates, CountPagesInTheNodesThatListThemWhateverTheirParentSays)
{
    // The inner node's /Parent names the catalog, the page's names the inner node's own contents.
    const auto document = Opened(
        HandmadeFile({"<</Type/Catalog/Pages 2 0 R>>", "<</Type/Pages/Kids[3 0 R]/Count 1/MediaBox[0 0 300 300]>>",
                      "<</Type/Pages/Parent 1 0 R/Kids[4 0 R]/Count 1>>", "<</Type/Page/Parent 5 0 R/Contents 5 0 R>>",
                      StreamObject("", "")}));
    PdfPages pages = document->get_Pages();
    // Inserting before the first page puts the new one into the inner node beside it, while the
    // page added at the end goes to the root. The inner node therefore counts 2 and the root 3.
    Write(pages.Add(1), "Before");
    Write(pages.Add(), "After");

    const auto count = [](const PdfIndirectObj* node) {
        const auto* number = node->m_objAttributes.Find<PdfNumber>("Count");
        return number ? std::optional(number->m_fValue) : std::nullopt;
    };
    // If the counting followed /Parent from the inner node, the catalog would have been given a
    // /Count.
    EXPECT_EQ(count(document->m_pCatalogObj), std::nullopt);
    EXPECT_EQ(count(document->m_pPageRootObj), 3);
    EXPECT_EQ(count(document->FindExistingIndirectObj(3, 0)), 2);
    const Bytes updated = document->SaveToMemory();
    EXPECT_TRUE(IsValidPdf(updated));
    EXPECT_THAT(PageTexts(updated), ElementsAre("Before\n", "", "After\n"));
}

TEST(Updates, DrawFromThePagesDefaultStateWhateverTheOldContentsLeftChanged)
{
    // The old contents double the scale, move by 50 and set blue, with no q or Q around it.
    const auto document = Opened(HandmadeFile({"<</Type/Catalog/Pages 2 0 R>>", "<</Type/Pages/Kids[3 0 R]/Count 1>>",
                                               "<</Type/Page/Parent 2 0 R/MediaBox[0 0 300 300]/Contents 4 0 R>>",
                                               StreamObject("", "2 0 0 2 50 50 cm 0 0 1 rg")}));
    document->get_Pages().get_Item(1).get_Canvas().FillRect(20, 40, 10, 10);

    const support::PagePicture picture = support::PdfPagePicture(document->SaveToMemory(), 1);
    // In the default state the square covers 20 to 30 by 40 to 50, in black. With the leftover
    // matrix it would start at 2 * 20 + 50 = 90 and 2 * 40 + 50 = 130 and so cover the second
    // point.
    EXPECT_EQ(picture.At(25, 45), (support::PagePicture::Rgb{0, 0, 0}));
    EXPECT_EQ(picture.At(100, 140), (support::PagePicture::Rgb{255, 255, 255}));
}

/// How deeply q and Q nest in the contents of the first page.
int SaveDepth(ByteView file)
{
    const auto document = Opened(file);
    // Needs a file whose /Contents is an array of references, as it is after an update. Anything
    // else in the array makes the cast throw.
    const auto* contents = document->get_Pages().get_Item(1).m_pPageObj->m_objAttributes.Find<PdfArray>("Contents");
    int depth = 0;
    int deepest = 0;
    // The depth runs on from stream to stream, because a page's streams are parts of one content
    // and a q in one may be closed in another.
    for (const auto& item : *contents)
    {
        std::istringstream operators(Chars(document->m_pInput->ParseStream(dynamic_cast<const PdfRef&>(*item))));
        for (std::string word; operators >> word;)
        {
            depth += word == "q" ? 1 : word == "Q" ? -1 : 0;
            deepest = std::max(deepest, depth);
        }
    }
    // Each q must have met its Q by the end, or the greatest depth would say little.
    EXPECT_EQ(depth, 0);
    return deepest;
}

TEST(Updates, NestTheContentsNoDeeperWhenTheyAreUpdatedAgainAndAgain)
{
    constexpr int kUpdates = 50;
    // Lines are 12 points apart, so the fiftieth stands at 100 + 12 * 49 = 688.
    const auto height = [](int update) { return 100 + 12 * update; };
    Bytes file = OwnFile();
    int depthAfterOne = 0;
    for (int update = 0; update < kUpdates; ++update)
    {
        const auto document = Opened(file);
        Write(document->get_Pages().get_Item(1), "Update " + std::to_string(update), height(update));
        file = document->SaveToMemory();
        if (update == 0)
            depthAfterOne = SaveDepth(file);
    }
    // If each round wrapped the older contents once more, the depth would have grown by 49 since
    // the first.
    EXPECT_EQ(SaveDepth(file), depthAfterOne);

    const std::string text = support::PdfPageText(file, 1);
    const support::PagePicture picture = support::PdfPagePicture(file, 1);
    for (int update = 0; update < kUpdates; ++update)
    {
        // The line end keeps "Update 1" from being found in "Update 10".
        EXPECT_THAT(text, HasSubstr("Update " + std::to_string(update) + "\n"));
        // The line hangs below the point where it was put, and the lines are further apart than they are high.
        bool inked = false;
        for (int x = 20; x < 40; ++x)
            for (int y = height(update) - 11; y < height(update); ++y)
                inked = inked || picture.At(x, y) != support::PagePicture::Rgb{255, 255, 255};
        EXPECT_TRUE(inked) << update;
    }
}

TEST(Updates, KeepANewPageUprightAndWholeUnderANodeThatTurnsAndCrops)
{
    const auto document = Opened(
        HandmadeFile({"<</Type/Catalog/Pages 2 0 R>>", "<</Type/Pages/Kids[]/Count 0/Rotate 90/CropBox[0 0 9 9]>>"}));
    // A page inherits /Rotate and /CropBox from its node. Unless the new page has its own, the
    // picture would shrink to 9 x 9, and a turn would swap its sides.
    document->get_Pages().Add(200, 100);
    const support::PagePicture picture = support::PdfPagePicture(document->SaveToMemory(), 1);
    EXPECT_EQ(std::pair(picture.width, picture.height), std::pair(200, 100));
}

TEST(Updates, KeepWhatTheReaderDoesNotKnowOrRefuseIt)
{
    // Deflates the text as many times as there are filter names, so undoing the whole chain gives
    // "text" again.
    const auto filtered = [](size_t count) {
        std::string data = "text";
        std::string names;
        for (size_t i = 0; i < count; ++i)
        {
            data = Deflated(data);
            names += "/Fl";
        }
        return StreamObject("/Filter[" + names + "]", data);
    };
    struct Case
    {
        std::string entries;
        std::string contents;
        std::string kept; ///< What the update writes of the page, or else the error.
        std::string error;
    };
    const std::string box = "/MediaBox[0 0 300 300]";
    const std::string tooMany = "A stream has more than 15 filters." + kAtOffsetZero;
    for (const Case& each : {
             // 3e2 is not a number in PDF, and "12.5-3" is no plain number either, so both must be
             // written back as they were read.
             Case{"/MediaBox[0 0 3e2 3e2]", StreamObject("", "text"), "/MediaBox [0 0 3e2 3e2]", ""},
             {box + "/A word/B[12.5-3 -.5e+1]", StreamObject("", "text"), "/A word\n/B [12.5-3 -.5e+1]", ""},
             {box, filtered(15), box.substr(0, 9), ""},
             {box, filtered(16), "", tooMany},
             {box, filtered(1000), "", tooMany},
         })
    {
        const std::string file =
            HandmadeFile({"<</Type/Catalog/Pages 2 0 R>>", "<</Type/Pages/Kids[3 0 R]/Count 1>>",
                          "<</Type/Page/Parent 2 0 R" + each.entries + "/Contents 4 0 R>>", each.contents});
        const auto document = Opened(file);
        // Decoding is kept in a function so that it can be either called for its result or
        // expected to raise.
        const auto decoded = [&] { return Chars(document->m_pInput->ParseStream(PdfRef(kNoKey, 4))); };
        if (!each.error.empty())
        {
            EXPECT_THAT(decoded, Raises(65, each.error)) << each.entries;
            continue;
        }
        EXPECT_EQ(decoded(), "text");
        Write(document->get_Pages().get_Item(1), "Text");
        const Bytes updated = document->SaveToMemory();
        // Looking only behind the old bytes matters, because the original would match as well.
        EXPECT_THAT(std::string(AsChars(updated).substr(file.size())), HasSubstr(each.kept)) << each.entries;
    }
}

/// What qpdf and mutool read as the entry /V of object 3, which sorts last among its keys.
std::pair<std::string, std::string> ReadersView(ByteView file)
{
    const support::TempFolder folder;
    support::WriteFile(folder / "in.pdf", file);
    const std::string qpdf = support::RunCommand({"qpdf", "--no-warn", "--show-object=3", folder / "in.pdf"}).output;
    const std::string mutool = support::RunCommand({"mutool", "show", folder / "in.pdf", "3/V"}).output;
    // Cutting at the last /V leaves out the page's other entries, which the update may change. If
    // there is none, the whole output is returned, so that a failed comparison shows what qpdf
    // said.
    const size_t entry = qpdf.rfind("/V ");
    return {entry == std::string::npos ? qpdf : qpdf.substr(entry), mutool};
}

TEST(Updates, WriteBackEveryValueSoThatEveryReaderReadsItAsBefore)
{
    const std::string kNotANumber = "A number expected.";
    // The value is placed inside the array of /V, and the expected form is searched for between
    // the same brackets.
    struct Case
    {
        std::string value;
        std::string written; ///< Or else the error.
        std::string error;
        /// The readers see the same numbers, but qpdf shows a real as it is written, so that 5. and 5 look different.
        bool sameNumbers = false;
    };
    // With 400 zeros a number is too large for a double, whose limit is near 1.8e308, or too small
    // to differ from zero.
    const std::string manyZeros(400, '0');
    // Six decimals would turn 0.00000049 into 0, and a double would turn 9007199254740993, which
    // is 2 to the power of 53 plus 1, into a number ending in 992. Such values keep their own
    // digits, while 0012 can become 12 without harm.
    for (const Case& each : std::vector<Case>{
             // Numbers that the number form writes as the same number, whatever their digits.
             {"0.5 +5 .5 5. -.5 0012 -0 -0.0 4294967296 612 -1.25", "0.5 5 0.5 5 -0.5 12 0 0 4294967296 612 -1.25", "",
              true},
             // Numbers that six decimals or a double would change.
             {"0.0000001 0.00000049 0.0000015 -0.0000001", "0.0000001 0.00000049 0.0000015 -0.0000001"},
             {"595.27559055 123456789.1234567", "595.27559055 123456789.1234567"},
             {"9007199254740993 -9007199254740993 12345678901234567890123 18446744073709551617",
              "9007199254740993 -9007199254740993 12345678901234567890123 18446744073709551617"},
             {"1" + manyZeros, "", kNotANumber},
             {"0." + manyZeros + "1", "", kNotANumber},
             {"1.2.3", "", kNotANumber},
             {"-", "", kNotANumber},
             // Words that look like keywords, numbers or references, and are none.
             {"TRUE False NULL True nULL R r", "TRUE False NULL True nULL R r"},
             {"true false null", "true false null"},
             {"1e5 -.5e+1 --5 1- +-1 0x10", "1e5 -.5e+1 --5 1- +-1 0x10"},
             {"5 0 r 5.5 0 R 5 0.5 R 99999999999 0 R 5 -0 Rx", "5 0 r 5.5 0 R 5 0.5 R 99999999999 0 R 5 0 Rx"},
             {"{1 2} {/a}", "{1 2} { /a}"},
             {"5 0 R +5 0 R 0005 00 R", "5 0 R 5 0 R 5 0 R"},
             // Names, with escapes that are valid and escapes that readers take in different ways.
             {"/A#20B /#41 /#E9 /a#2fb / /#23", "/A#20B /A /#e9 /a#2fb / /#23"},
             {"/x#00y /A#4 /A#ZZ /A#4G /A# /a{b} /}", "/x#00y /A#4 /A#ZZ /A#4G /A# /a{b} /}"},
             {"[/A#4]/B", "[/A#4] /B"},
             {"<</x#00y 1>>", "<</x#00y 1\n>>"},
             {"<</A#ZZ 1/a{b} 2/A#4 3>>", "<</A#ZZ 1\n/a{b} 2\n/A#4 3\n>>"},
             // Strings, written as their bytes, but as they were where readers take them in different ways.
             {"(a\\101) (x\ny) <4 1 4> <> <FEFF0041>", "<6141> <780A79> <4140> <> <FEFF0041>"},
             {"<4x1> <41%> (x\r\ny) (a\rb)", "<4x1> <41%> (x\r\ny) (a\rb)"},
         })
    {
        const std::string file =
            HandmadeFile({"<</Type/Catalog/Pages 2 0 R>>", "<</Type/Pages/Kids[3 0 R]/Count 1>>",
                          "<</Type/Page/Parent 2 0 R/MediaBox[0 0 300 300]/Contents 4 0 R/V[" + each.value + "]>>",
                          StreamObject("", "")});
        const auto document = Opened(file);
        if (!each.error.empty())
        {
            // Opening succeeds with a bad number in the page, and the error comes when the page
            // tree is read.
            EXPECT_THAT([&] { document->get_Pages(); }, Raises(51, each.error)) << each.value;
            continue;
        }
        // Drawing changes the page object, and that makes the update write /V again.
        Write(document->get_Pages().get_Item(1), "Text");
        const Bytes updated = document->SaveToMemory();
        const std::string added(AsChars(updated).substr(file.size()));
        EXPECT_THAT(added, HasSubstr("/V [" + each.written + "]")) << each.value;
        if (!each.sameNumbers)
        {
            // The written form may look different, so the two programs judge whether the value is
            // still the same as in the old file.
            EXPECT_EQ(ReadersView(updated), ReadersView(AsBytes(file))) << each.value;
        }
    }
}

TEST(Updates, OpenAFileWithAKeyThatReadersTakeInDifferentWaysAndWriteTheKeyBackAsItWas)
{
    const std::string file =
        HandmadeFile({"<</Type/Catalog/Pages 2 0 R>>", "<</Type/Pages/Kids[3 0 R]/Count 1>>",
                      "<</Type/Page/Parent 2 0 R/MediaBox[0 0 300 300]/A#ZZ 1/V 2>>", "<</Title(Old)/A#ZZ 1/a{b} 2>>"},
                     "/Info 4 0 R");
    const auto document = Opened(file);
    EXPECT_EQ(document->m_bstrTitle, "Old");
    // ZZ is not hexadecimal, so the key is kept under its raw spelling, which is also the name to
    // look it up by.
    EXPECT_NE(document->m_pInfoObj->m_objAttributes.GetObjectByName("A#ZZ"), nullptr);
    // The info object and the page are written again only if they change, so each gets a change of
    // its own.
    document->set_Producer("New");
    Write(document->get_Pages().get_Item(1), "Text");
    const Bytes updated = document->SaveToMemory();
    const std::string added(AsChars(updated).substr(file.size()));
    EXPECT_THAT(added, HasSubstr("/A#ZZ 1\n/V 2"));
    EXPECT_THAT(added, HasSubstr("/A#ZZ 1\n/a{b} 2"));
}

TEST(Updates, KeepAPatternsTinyScaleWhenTheResourcesItSharesAreWrittenAgain)
{
    // Red to blue across the square from 100 to 200, in a pattern space that is 1/2500000 of the page's.
    const std::string pattern = "<</PatternType 2/Matrix[0.0000004 0 0 0.0000004 100 100]/Shading<</ShadingType 2"
                                "/ColorSpace/DeviceRGB/Coords[0 0 250000000 0]/Extend[true true]"
                                "/Function<</FunctionType 2/Domain[0 1]/C0[1 0 0]/C1[0 0 1]/N 1>>>>>>";
    // The pattern hangs on the root node, from which both pages inherit it. The scale makes
    // 250000000 * 0.0000004 = 100 points, but with six decimals it would be written as 0 and the
    // gradient would collapse.
    const std::string file = HandmadeFile({
        "<</Type/Catalog/Pages 2 0 R>>",
        "<</Type/Pages/Kids[3 0 R 4 0 R]/Count 2/MediaBox[0 0 300 300]/Resources<</Pattern<</P1 " + pattern + ">>>>>>",
        "<</Type/Page/Parent 2 0 R/Contents 5 0 R>>",
        "<</Type/Page/Parent 2 0 R>>",
        StreamObject("", "/Pattern cs /P1 scn 100 100 100 100 re f"),
    });
    const auto document = Opened(file);
    // Text on the second page needs a font in the resources, so they are written again with the
    // pattern in them, though the first page is the one that uses it.
    Write(document->get_Pages().get_Item(2), "Text");
    const Bytes updated = document->SaveToMemory();
    // Without this check, equal pictures would prove nothing if the pattern had not been
    // rewritten.
    ASSERT_THAT(std::string(AsChars(updated).substr(file.size())), HasSubstr("/Pattern"));

    const support::PagePicture before = support::PdfPagePicture(AsBytes(file), 1);
    const support::PagePicture after = support::PdfPagePicture(updated, 1);
    // Near the left edge the gradient is still mostly red, and near the right edge mostly blue, so
    // the comparison below is not between two blank pages.
    EXPECT_GT(before.At(110, 150)[0], 200);
    EXPECT_GT(before.At(190, 150)[2], 200);
    EXPECT_EQ(after.rgb, before.rgb);
}

TEST(Updates, AreRefusedForAnEncryptedFile)
{
    const auto document = Opened(Rewritten(OwnFile(), {"qpdf", "--encrypt", "", "owner", "256", "--"}));
    // Reading an encrypted file still works. The refusal comes on saving.
    EXPECT_EQ(document->get_Pages().get_Count(), 3);
    EXPECT_THAT([&] { document->SaveToMemory(); }, Raises(46, "An encrypted document cannot be updated."));
}

TEST(CrossReferenceStream, OfAnotherWriterIsRefusedForWhatItIs)
{
    EXPECT_THAT(
        [] {
            // Generating object streams makes qpdf write a cross-reference stream in place of a
            // table, and opening the file already fails with a message that says so.
            Opened(Rewritten(OwnFile(), {"qpdf", "--object-streams=generate"}));
        },
        Raises(51, "Number of entries not found after xref. Cross-reference streams are not read."));
}

TEST(CrossReferenceStream, HoldsOnePredictedRowForEachEntry)
{
    PdfXRef table;
    // The arguments are offset, object number and generation, so the table holds objects 0, 1 and
    // 5. That gives the two runs in /Index, two entries from 0 and one from 5.
    table.AddEntry(0, 0, 65535, 'f');
    table.AddEntry(15, 1, 0);
    table.AddEntry(0x01020304, 5, 0);
    PdfDict dict;
    PdfStream rows;
    table.GenerateCompressedXRef(dict, rows);

    EXPECT_EQ(Written(dict), "<</Filter /FlateDecode\n/W [1 4 4]\n/DecodeParms <</Columns 9\n/Predictor 12\n>>\n"
                             "/Index [0 2 5 1]\n>>");
    rows.DecodeFlate();
    // Each row starts with 02, the tag for differences from the row above, followed by 1 + 4 + 4
    // bytes modulo 256. In the second row the generation falls from FFFF to 0, so both bytes give
    // 01, and in the third the offset's last byte is 04 - 0F = F5.
    EXPECT_EQ(rows.ToString(), "0200000000000000FFFF"
                               "02010000000F00000101"
                               "0200010203F500000000");
}

TEST(CrossReferenceStream, EndsANewFileOrAnUpdateUnderVersionOnePointFive)
{
    OnePage fresh;
    Write(fresh.page, "One");
    const auto opened = Opened(OwnFile());
    // Removing page 2 twice takes away Two and then Three, which has moved up, so both documents
    // end with the same single page.
    opened->get_Pages().Remove(2);
    opened->get_Pages().Remove(2);

    for (PdfDocument* document : {fresh.document.get(), opened.get()})
    {
        document->m_bCompressedXRef = true;
        const Bytes file = document->SaveToMemory();
        const std::string text(AsChars(file));
        // Cross-reference streams came with version 1.5, so the header must say so even in the
        // update, where it belongs to the old bytes.
        EXPECT_THAT(text, StartsWith("%PDF-1.5"));
        EXPECT_TRUE(IsValidPdf(file));
        EXPECT_THAT(PageTexts(file), ElementsAre("One\n"));

        // The stream is an object of the file: /Size counts it, and it has a row of its own.
        std::smatch stream;
        // The groups catch the stream's object number, its /Size and the offset after startxref.
        // The end of the pattern is tied to the end of the file, so the last startxref is the one
        // read.
        ASSERT_TRUE(std::regex_search(
            text, stream, std::regex(R"((\d+) 0 obj\n<</Type /XRef[^]*?/Size (\d+)[^]*startxref\n(\d+)\n%%EOF\n$)")));
        // /Size is one more than the highest object number, and the stream has that number as it
        // is added last.
        EXPECT_EQ(std::stoi(stream[2]), std::stoi(stream[1]) + 1);
        // The stream's own row must give the offset that startxref names.
        EXPECT_THAT(CrossReferences(file),
                    HasSubstr("\n" + stream[1].str() + "/0: uncompressed; offset = " + stream[3].str() + "\n"));
    }
}

} // namespace
} // namespace pdf
