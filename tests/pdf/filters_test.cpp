// Stream objects of an opened file: their length, their filters and their predictors.
#include "pdf/handmade_file.h"
#include "pdf/helpers.h"
#include "pdf/objects/predictor.h"
#include "support/command.h"
#include "support/files.h"

#include <random>

namespace pdf {
namespace {

using namespace std::string_literals;

/// A file whose object 2 is the stream; further objects follow from 3 on.
std::string FileWith(const std::string& stream, std::vector<std::string> objects = {})
{
    // The empty dictionary takes number 1, which the trailer names as /Root, so the stream gets
    // number 2 and the caller's first extra object number 3, as references like "3 0 R" in the
    // cases expect.
    objects.insert(objects.begin(), {"<<>>", stream});
    return HandmadeFile(objects);
}

std::string DataOf(const std::string& file)
{
    // The document is a temporary that lives to the end of this statement, so the bytes are copied
    // out before it goes.
    return Chars(Opened(file)->m_pInput->ParseStream(PdfRef(kNoKey, 2)));
}

std::string Predicted(const std::string& parameters, const std::string& data)
{
    return FileWith(StreamObject("/Filter/FlateDecode/DecodeParms<<" + parameters + ">>", Deflated(data)));
}

TEST(Streams, AreFoundWhereverTheirEntriesAre)
{
    // Two rows, each led by tag 2 (Up): the first stays "ab", the second adds 1 to each byte above
    // it and gives "bc".
    const std::string rows = Deflated("\2ab\2\1\1");
    const std::string up = "<</Predictor 12/Columns 2>>";
    for (const auto& [file, data] : {
             // Data may itself begin or end with line breaks, so /Length decides where it stops.
             // In the case filtered twice, the parameters go by position: null for the outer
             // filter, the predictor for the inner one.
             std::pair{FileWith(StreamObject("", "\nab\r\n")), "\nab\r\n"},
             {FileWith("<</Length 3 0 R>>stream\r\nabendstream", {"2"}), "ab"},
             {FileWith(StreamObject("/Filter/LZWDecode", "")), ""},
             {FileWith(StreamObject("/Filter/Fl", Deflated("ab") + "\r\n")), "ab"},
             {FileWith(StreamObject("/Filter 3 0 R", Deflated("ab")), {"[null/Fl]"}), "ab"},
             {FileWith(StreamObject("/Filter[/Fl/FlateDecode]/DP[null" + up + "]", Deflated(rows))), "abbc"},
             {FileWith(StreamObject("/Filter/Fl/DecodeParms 3 0 R", rows), {"[4 0 R]", up}), "abbc"},
         })
    {
        EXPECT_EQ(DataOf(file), data) << file;
        const auto object = Opened(file)->m_pInput->ParseOriginalGenericObject(PdfRef(kNoKey, 2));
        const auto& withStream = dynamic_cast<PdfDictWithStream&>(*object);
        EXPECT_EQ(Chars(withStream.GetStream()), data) << file;
        EXPECT_TRUE(withStream.GetObjectByName("Length"));
    }

    const std::string file = FileWith(StreamObject("", "ab"));
    // With an empty reference, the object is found by its byte offset in the file.
    EXPECT_EQ(Chars(Opened(file)->m_pInput->ParseStream(PdfRef(), file.find("2 0 obj"))), "ab");
}

TEST(Predictors, GiveTheValuesWorkedOutByHand)
{
    // Incomplete last rows are dropped, and the unknown tag 7 leaves its row as stored. Predictor
    // 2 adds the sample to the left, modulo its size: 3 + 0xFF gives 2, the bits 1001000 give
    // 1110000, 0xFFF + 2 gives 1 in 12 bits, and 0x01FF + 0x0102 carries into the high byte to
    // give 0x0301.
    for (const auto& [parameters, stored, decoded] : {
             std::tuple{"/Columns 2", "abcde"s, "abcde"s},
             {"/Predictor 1/Columns 0", "abcde", "abcde"},
             {"/Predictor 15/Columns 2", "\7ab\1c", "ab"},
             {"/Predictor 2/Columns 2/Colors 3", "\1\2\3\1\1\xFF\7", "\1\2\3\2\3\2"},
             {"/Predictor 2/Columns 7/BitsPerComponent 1", "\x91", "\xE1"},
             {"/Predictor 2/Columns 2/BitsPerComponent 12", "\xFF\xF0\x02", "\xFF\xF0\x01"},
             {"/Predictor 2/Columns 2/BitsPerComponent 16", "\1\xFF\1\2", "\1\xFF\3\1"},
         })
        EXPECT_EQ(DataOf(Predicted(parameters, stored)), decoded) << parameters;
}

TEST(Predictors, AgreeWithQpdfOnRandomRows)
{
    const support::TempFolder folder;
    std::mt19937 random(1);
    for (const auto& [predictor, colors, bits] :
         {std::tuple{15, 1, 8}, {15, 3, 8}, {10, 2, 16}, {12, 1, 2}, {2, 3, 8}, {2, 3, 4}, {2, 1, 16}})
    {
        constexpr int kColumns = 8;
        std::string stored;
        for (int row = 0; row < 100; ++row)
        {
            // PNG rows carry their own tag, so all five filters occur whichever predictor from 10
            // up is declared.
            if (predictor >= 10)
                stored += static_cast<char>(row % 5);
            // Eight columns fill whole bytes even at 2 bits a sample. About half the bytes are 0
            // to 2, the others arbitrary.
            for (int i = 0; i < kColumns * colors * bits / 8; ++i)
                stored += static_cast<char>(random() % 2 ? random() : random() % 3);
        }
        const std::string parameters = "/Predictor " + std::to_string(predictor) + "/Columns 8/Colors " +
                                       std::to_string(colors) + "/BitsPerComponent " + std::to_string(bits);
        const std::string file = Predicted(parameters, stored);
        support::WriteFile(folder / "rows.pdf", file);
        const auto shown =
            support::RunCommand({"qpdf", "--show-object=2", "--filtered-stream-data", folder / "rows.pdf"});
        EXPECT_EQ(DataOf(file), shown.output) << parameters;
    }
}

TEST(Predictors, CanBeUsedWithoutAReader)
{
    PdfStream stream = StreamOf(Deflated("\1a\1"));
    const auto dict = ObjectParser(AsBytes("<</DP<</Predictor 11/Columns 2>>>>")).ParseObject();
    stream.DecodeFlate(&dynamic_cast<PdfDict&>(*dict), 0);
    EXPECT_EQ(Chars(stream), "ab");

    // The braces fix the order of the three calls; -1 marks the end.
    PdfStreamPredictor none(stream, PdfStreamPredictor::kNone, 3, 1, 8);
    EXPECT_THAT((std::array{none.getChar(), none.getChar(), none.getChar()}), testing::ElementsAre('a', 'b', -1));
}

} // namespace
} // namespace pdf
