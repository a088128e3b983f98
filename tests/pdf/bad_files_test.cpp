// Damaged and hostile files, and the error with which each is refused.
#include "pdf/handmade_file.h"
#include "pdf/helpers.h"

#include <regex>

namespace pdf {
namespace {

using Objects = std::vector<std::string>;

// HandmadeFile numbers its objects from 1, so this catalog, placed first, expects the page tree in
// object 2.
const std::string kCatalog = "<</Pages 2 0 R>>";
const std::string kBadOffset = "Invalid Distance value passed to SetPointer." + kAtOffsetZero;
const std::string kBadLength = "Invalid /Length entry in a stream.";
const std::string kBadNumbers = "The object numbers of an xref subsection are out of range.";
const std::string kBadPredictor = "Invalid predictor parameters.";
const std::string kTooDeep = "Objects are nested too deeply.";
const std::string kTooComplex = "The file is too complex to be read.";
const std::string kTwice = "An object occurs twice in the page tree.";

// The space at the end lets references be strung together, as in "3 0 R 4 0 R ".
std::string Ref(size_t number)
{
    return std::to_string(number) + " 0 R ";
}

// The header line is nine bytes long, so the table starts at offset 9, the number given after
// startxref. Offsets within `table` count from there.
std::string WithTable(const std::string& table)
{
    return "%PDF-1.4\n" + table + "\nstartxref\n9\n%%EOF\n";
}

/// Object 2 is the root of the page tree.
std::string WithTree(Objects nodes)
{
    // The catalog becomes object 1, so the node at index i is object i + 2.
    nodes.insert(nodes.begin(), kCatalog);
    return HandmadeFile(nodes);
}

/// Object 3 is the one to be read.
std::string WithObjects(Objects objects)
{
    // An empty page tree takes number 2. The pages then give the reader nothing to refuse, and the
    // error has to come from object 3.
    objects.insert(objects.begin(), "<</Kids[]>>");
    return WithTree(objects);
}

std::string WithPredictor(const std::string& parameters)
{
    // The data is valid, so only the parameters added here can be the reason for a refusal.
    return WithObjects({StreamObject("/Filter/Fl/DecodeParms<</Predictor 12" + parameters + ">>", Deflated("data"))});
}

std::string Node(const std::string& kids)
{
    return "<</Kids[" + kids + "]>>";
}

std::string WithDeepTree()
{
    Objects nodes;
    // The node at index 0 is object 2 and refers to object 3, and so on. The last one refers to
    // object 5002, which does not exist, so the depth has to be refused before the end of the
    // chain is reached.
    while (nodes.size() < 5000)
        nodes.push_back(Node(Ref(nodes.size() + 3)));
    return WithTree(nodes);
}

/// Each stream holds the one before it, and is read at a level of its own, so the level limit does not help.
std::string WithStreamsInStreams(bool twice)
{
    // The empty string keeps the place of object 3, which can only be filled in once the list of
    // all streams is complete. Object 4 is the innermost stream.
    Objects objects{"", StreamObject("", "")};
    std::string all = Ref(4);
    // With `twice`, each stream refers to the previous one two times, so the ways from object 44
    // down to object 4 double 40 times, to about a million million. Without it there is one way,
    // and only its depth is too much.
    for (size_t number = 5; number < 45; ++number)
    {
        const std::string previous = Ref(number - 1);
        objects.push_back(StreamObject("/A[[[[[[[[" + previous + (twice ? previous : "") + "]]]]]]]]", ""));
        all += Ref(number);
    }
    objects.front() = "[" + all + "]";
    return WithObjects(objects);
}

/// The table's entries of the two objects trade places.
std::string WithOffsetsSwapped(std::string file, size_t first, size_t second)
{
    constexpr size_t kEntrySize = 20;
    // The six characters of "\nxref\n" are skipped, then the line with the subsection's range. The
    // first entry belongs to object 0, so the entry of object 3 starts 60 bytes further on.
    const size_t entries = file.find('\n', file.rfind("\nxref\n") + 6) + 1;
    // Both objects stay where they are and remain well formed; only their offsets in the table are
    // exchanged.
    std::swap_ranges(file.begin() + static_cast<int64_t>(entries + first * kEntrySize),
                     file.begin() + static_cast<int64_t>(entries + (first + 1) * kEntrySize),
                     file.begin() + static_cast<int64_t>(entries + second * kEntrySize));
    return file;
}

/// Values that take up forty times the bytes they are written in, more than any file may hold, but little work to read.
std::string WithManyEntries()
{
    std::string entries;
    // The running number makes each key different, so that no entry replaces an earlier one.
    for (int i = 0; i < 1'500'000; ++i)
        entries += "/K" + std::to_string(i) + " 1";
    return HandmadeFile({"<</Pages 2 0 R/A<<" + entries + ">>>>"});
}

/// A thousand pages that each make the reader go through the same long array.
std::string WithOneHugeBox()
{
    // Each slash is an empty name, so the array has 10,000 values in as many bytes. Read again for
    // each page, it comes to about ten million values from a small file.
    Objects nodes{"", "[" + std::string(10'000, '/') + "]"};
    std::string kids;
    while (nodes.size() < 1000)
    {
        // The first page has index 2 and is object 4. The number must be taken before the page is
        // added.
        kids += Ref(nodes.size() + 2);
        nodes.push_back("<</Type/Page/MediaBox 3 0 R>>");
    }
    nodes.front() = Node(kids);
    return WithTree(nodes);
}

/// Seven pages, of which the first lists the stream four times.
std::string WithOneImageTwice(const std::string& image)
{
    Objects nodes{Node("4 0 R 5 0 R 6 0 R 7 0 R 8 0 R 9 0 R 10 0 R"), image,
                  "<</Type/Page/Resources<</XObject<</A 3 0 R/B 3 0 R/C 3 0 R/D 3 0 R>>>>>>"};
    // Fills up objects 5 to 10 with plain pages, so that every kid in the root's list exists.
    nodes.resize(9, "<</Type/Page>>");
    return WithTree(nodes);
}

// Goes through everything a file can be refused for: its frame on opening, then the page tree, the
// images, and object 3 by itself, which the pages need not refer to. The first error ends it.
void ReadAll(const std::string& file)
{
    const auto document = Opened(file);
    document->get_Pages();
    document->ExtractImages();
    PdfInput::StreamList streams;
    document->m_pInput->ParseGenericObject(PdfRef(kNoKey, 3), 0, streams);
}

// The message and the code must both match. An entry without a code expects 51, and the name is
// shown when a check fails.
struct BadFile
{
    std::string name;
    std::string file;
    std::string message;
    int code = 51;
};

std::vector<BadFile> BadFrames()
{
    // In the loop of /Prev entries, the first table starts at 9 and is 24 bytes long, so its 33
    // leads to the second, whose 9 leads back. The huge object number is the largest 32-bit
    // integer, so that counting on from it would overflow. "Root free" has an entry for object 1,
    // but one marked as free, and "Root without header" points at the table itself.
    return {
        {"empty", "", kBadOffset, 52},
        {"short", "%PDF-1.4\n", "PDF file signature not found."},
        {"no signature", "#" + HandmadeFile({kCatalog}), "PDF file signature not found."},
        {"cut off", HandmadeFile({kCatalog}).substr(0, 60), "PDF startxref not found."},
        {"no table offset", "%PDF-1.4\nstartxref here", "startxref is not followed by a number."},
        {"table beyond the end", "%PDF-1.4\nstartxref 99999999999", kBadOffset, 52},
        {"no table", WithTable("table"), "'xref' word not found." + kAtOffsetZero, 57},
        {"table as a stream", WithTable("5 0 obj"),
         "Number of entries not found after xref. Cross-reference streams are not read."},
        {"table that is no stream", WithTable("xref 5 obj"), "Number of entries not found after xref."},
        {"negative count", WithTable("xref 0 -1 trailer"), kBadNumbers},
        {"negative number", WithTable("xref -1 1 9 0 n"), kBadNumbers},
        {"huge number", WithTable("xref 2147483647 1 9 0 n"), kBadNumbers},
        {"huge count", WithTable("xref 0 99999999999"), kBadNumbers},
        {"count beyond the table", WithTable("xref 0 8000000 trailer"), "Offset value in an xref entry not found. "},
        {"no generation", WithTable("xref 0 1 0 n"), "Generation value in an xref entry not found. "},
        {"no entry type", WithTable("xref 0 1 0 0 x"), "n or f value expected in an xref entry. "},
        {"no trailer", WithTable("xref 0 0 end"), "First object number not found after xref."},
        {"trailer of another kind", WithTable("xref trailer[]"), "A trailer dictionary could not be read."},
        {"Prev of another kind", WithTable("xref trailer<</Prev/A>>"),
         "The /Prev entry of a trailer dictionary is not a number."},
        {"Prev beyond the end", WithTable("xref trailer<</Prev 999>>"), kBadOffset, 52},
        {"Prev loop", WithTable("xref trailer<</Prev 33>>xref trailer<</Prev 9>>"),
         "The /Prev entries of the trailer dictionaries form a loop."},
        {"no Root", WithTable("xref trailer<<>>"), "/Root entry not found in the trailer."},
        {"Root free", WithTable("xref 1 2 0 0 f 0 0 f trailer<</Root 1 1 R>>"), "/Root object cannot be found."},
        {"Root without header", WithTable("xref 1 1 9 0 n trailer<</Root 1 0 R>>"),
         "Object number not found in object header."},
        {"Root of another kind", HandmadeFile({"[]"}), "A dictionary object expected."},
        {"Root of another generation", std::regex_replace(HandmadeFile({kCatalog}), std::regex("1 0 obj"), "1 1 obj"),
         "The xref table gives object 1 0 the offset of object 1 1."},
        {"Info missing", HandmadeFile({kCatalog}, "/Info 5 0 R"), "/Info object cannot be found."},
        {"deep arrays", HandmadeFile({std::string(100'000, '[')}), kTooDeep},
        {"an object for each byte", HandmadeFile({"<</A[" + std::string(100'000, '/') + "]>>"}), kTooComplex},
        {"more memory than bytes", WithManyEntries(), kTooComplex},
    };
}

std::vector<BadFile> BadPageTrees()
{
    // Object 2 is the root here, so the kids loop goes from 2 to 3 and back to 2. "Kids refers to
    // itself" has an object 3 that is nothing but a reference to object 3. In "kid missing" there
    // is no object 9. The swapped pages are both valid, so only a comparison of the object headers
    // with the table can tell.
    return {
        {"no Pages", HandmadeFile({"<<>>"}), "No /Pages entry in the document catalog."},
        {"kid missing", WithTree({Node(Ref(9))}), "Object cannot be found."},
        {"no Kids", WithTree({"<</Type/Pages>>"}), "/Kids entry not found or not valid."},
        {"Kids refers to itself", WithTree({"<</Kids 3 0 R>>", "3 0 R"}), "/Kids entry not found or not valid."},
        {"box of another kind", WithTree({"<</Kids[]/MediaBox 1>>"}), "Unexpected object type."},
        {"kid of another type", WithTree({"<</Type/Font>>"}), "This object is neither a /Page nor /Pages."},
        {"Kids loop", WithTree({Node(Ref(3)), Node(Ref(2))}), kTwice},
        {"page twice", WithTree({Node(Ref(3) + Ref(3)), "<</Type/Page>>"}), kTwice},
        {"deep tree", WithDeepTree(), kTooDeep},
        {"pages swapped",
         WithOffsetsSwapped(WithTree({Node(Ref(3) + Ref(4)), "<</Type/Page>>", "<</Type/Page>>"}), 3, 4),
         "The xref table gives object 3 0 the offset of object 4 0."},
        {"one huge box for all", WithOneHugeBox(), kTooComplex},
    };
}

std::vector<BadFile> BadObjects()
{
    // Cut to eight bytes below, so that the compressed data ends too early.
    const std::string deflated = Deflated(std::string(1000, 'a') + "b");
    // Forty megabytes of zeros, compressed twice so that they take up very little of the file. The
    // stream therefore names its filter two times.
    const std::string bomb = Deflated(Deflated(std::string(40 << 20, '\0')));
    // A quarter of the size above. Four such streams, or one stream listed four times, add up to
    // the same forty megabytes, so counting each stream by itself would not be enough.
    const std::string tenMegabytes = StreamObject("/Filter[/Fl/Fl]", Deflated(Deflated(std::string(10 << 20, '\0'))));
    // Three of the largest rows that a predictor takes, 64 MB, beside enough bytes for the file to decode that much:
    // with the two rows that the predictor holds they take more than all that the file may hold.
    const std::string oneRow =
        StreamObject("/Filter/Fl/DecodeParms<</Predictor 12/Columns 16777216/BitsPerComponent 32>>",
                     Deflated(std::string(3 * ((size_t{64} << 20) + 1), '\0')));
    // Object 4, which the stream in object 3 does not refer to; it is there for its 8 MB of bytes.
    // A row of that stream has 16777216 columns of 32 bits, which is 64 MB, and one byte in front
    // for the predictor, hence the 1 added to each row above.
    const std::string padding = "(" + std::string(8 << 20, 'x') + ")";
    // The short /Length of 1 ends after "a", where "b" stands instead of 'endstream'. In "huge
    // rows" the columns times the colours times 8 bits come to about 2 to the power of 65, more
    // than a 64-bit number holds, so the limits have to be checked before multiplying. The array
    // in "forking references" holds itself twice, so the work doubles at each level.
    return {
        {"negative Length", WithObjects({"<</Length -1>>stream\nendstream"}), kBadLength},
        {"huge Length", WithObjects({"<</Length 99999999999>>stream\nendstream"}), kBadLength},
        {"short Length", WithObjects({"<</Length 1>>stream\nab\nendstream"}),
         "'endstream' word not found." + kAtOffsetZero, 57},
        {"other filter", WithObjects({StreamObject("/Filter/LZWDecode", "a")}),
         "Filter LZWDecode not supported." + kAtOffsetZero, 65},
        {"Flate data cut off", WithObjects({StreamObject("/Filter/Fl", deflated.substr(0, 8))}), "Decoder failed."},
        {"Flate bomb", WithObjects({StreamObject("/Filter[/Fl/Fl]", bomb)}), kTooComplex},
        {"Flate bomb in parts",
         WithObjects({"[4 0 R 5 0 R 6 0 R 7 0 R]", tenMegabytes, tenMegabytes, tenMegabytes, tenMegabytes}),
         kTooComplex},
        {"Flate bomb in copies", WithOneImageTwice(tenMegabytes), kTooComplex},
        {"a predictor's rows beside its data", WithObjects({oneRow, padding}), kTooComplex},
        {"no columns", WithPredictor("/Columns 0"), kBadPredictor},
        {"negative colours", WithPredictor("/Colors -1"), kBadPredictor},
        {"huge rows", WithPredictor("/Columns 2147483647/Colors 2147483647"), kBadPredictor},
        {"huge samples", WithPredictor("/BitsPerComponent 64"), kBadPredictor},
        {"forking references", WithObjects({"[3 0 R 3 0 R]"}), kTooComplex},
        {"streams that double", WithStreamsInStreams(true), kTooComplex},
        {"streams in streams", WithStreamsInStreams(false), kTooDeep},
    };
}

TEST(BadFiles, AreRefusedWithTheirOwnError)
{
    // Opening is part of the checked call, since the first group already fails there. The check
    // does not end the loop, so one run shows each file that is handled wrongly.
    for (const auto& group : {BadFrames(), BadPageTrees(), BadObjects()})
        for (const BadFile& bad : group)
            EXPECT_THAT([&] { ReadAll(bad.file); }, Raises(bad.code, bad.message)) << bad.name;
}

TEST(BadFiles, DoNotGiveAStreamWithoutDictionaryOrLength)
{
    // These ask for object 3 as a stream, which ReadAll does not: a plain number or a dictionary
    // is a valid object and is wrong only where a stream is needed. In the loop, the stream's
    // length is given by the stream itself.
    for (const BadFile& bad : std::vector<BadFile>{
             {"missing", WithObjects({}), "Stream dictionary not found. " + kAtOffsetZero, 64},
             {"no dictionary", WithObjects({"1"}), "Stream dictionary not found. " + kAtOffsetZero, 64},
             {"no Length", WithObjects({"<<>>"}), kBadLength},
             {"Length loop", WithObjects({"<</Length 3 0 R>>"}), "/Length entry could not be obtained from a stream."},
             {"no data", WithObjects({"<</Length 0>>"}), "The word 'stream' not found."},
         })
        EXPECT_THAT([&] { Opened(bad.file)->m_pInput->ParseStream(PdfRef(kNoKey, 3)); }, Raises(bad.code, bad.message))
            << bad.name;
}

TEST(BadFiles, NeverShowHalfOfTheirPages)
{
    // Object 3 is a valid page and object 4 does not exist, so the reader already has one page
    // when it fails.
    const auto document = Opened(WithTree({"<</Kids[3 0 R 4 0 R]>>", "<</Type/Page>>"}));
    // The second attempt must fail like the first, and not return what the first had gathered.
    for (int attempt = 0; attempt < 2; ++attempt)
        EXPECT_THAT([&] { document->get_Pages(); }, Raises(51, "Object cannot be found."));
    // The page found before the failure must not be left in the document's list.
    EXPECT_EQ(document->GetPages().get_Count(), 0);
}

} // namespace
} // namespace pdf
