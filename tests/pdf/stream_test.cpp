/*
 * Checks the byte stream class by itself, from appending, comparing, searching and loading up to
 * Flate coding. Coding works in place, so a test encodes a stream and then decodes the same
 * object. Each test builds its own streams, and zlib acts as an independent reader of the
 * compressed form. Bad indexes raise standard exceptions, while loading and decoding raise the
 * engine's own error with a code.
 */
#include "pdf/helpers.h"
#include "support/files.h"

#include <zlib.h>

#include <random>

namespace pdf {
namespace {

using namespace std::literals;

TEST(ByteString, AppendsAndIndexesWithinItsBounds)
{
    PdfStream stream;
    EXPECT_EQ(stream.Append("ab"), 2U);
    EXPECT_EQ(stream.Append(""), 0U);
    // The stream is its own source here, so growing the buffer must not lose the bytes still to be
    // copied.
    EXPECT_EQ(stream.Append(stream), 4U);
    EXPECT_EQ(stream.Append(AsBytes("wxyz"), 1, 2), 6U);
    stream.set_Item(0, 'A');
    // Writing past the end grows the stream from 6 to 8 bytes and fills the gap at index 6 with
    // zero. Reading past the end gives 255 instead and grows nothing.
    stream.set_Item(7, '!');
    EXPECT_EQ(Chars(stream), "Ababxy\0!"sv);
    EXPECT_EQ(stream.get_Item(7), '!');
    EXPECT_EQ(stream.get_Item(8), 255);

    EXPECT_THROW(stream.get_Item(-1), std::out_of_range);
    EXPECT_THROW(stream.set_Item(-1, 0), std::out_of_range);
    EXPECT_THROW(stream.Append(AsBytes("abc"), 2, 2), std::out_of_range);
    EXPECT_THROW(stream.Set(AsBytes("abc"), 4), std::out_of_range);
}

TEST(ByteString, ConvertsToAndFromHexadecimal)
{
    PdfStream stream;
    // An odd last digit counts as the high half of its byte, so 7 becomes 70.
    stream.Set("0aFf7");
    EXPECT_EQ(stream.ToString(), "0AFF70");

    const std::string line = std::string(160, 'A') + "\n";
    // A line break follows each full 160 digits, that is 80 bytes: 79 bytes get none, 80 end with
    // one, and 81 go on after it.
    for (const auto& [count, digits] : {std::pair{0, ""s}, {79, line.substr(0, 158)}, {80, line}, {81, line + "AA"}})
    {
        stream.Set(Bytes(count, 0xAA));
        stream.Encode(enumEncoding::PdfEncAsciiHex);
        EXPECT_EQ(Chars(stream), digits) << count;
    }
}

TEST(ByteString, ComparesAsFarAsAsked)
{
    const PdfStream abcd = StreamOf("abcd");
    EXPECT_TRUE(abcd.Equals(StreamOf("abcd")));
    EXPECT_FALSE(abcd.Equals(StreamOf("abc")));
    // A count beyond the end is cut to what both sides have, so "abc" matches, although without a
    // count the differing lengths decide.
    EXPECT_TRUE(abcd.Equals(StreamOf("abc"), 9));
    EXPECT_TRUE(abcd.Equals(StreamOf("abxx"), 2));
    EXPECT_FALSE(abcd.Equals(StreamOf("abxx"), 3));
    EXPECT_TRUE(abcd.Compare(2, StreamOf("xcdef"), 1, 9));
    EXPECT_FALSE(abcd.Compare(1, StreamOf("xcdef"), 1, 9));
    // Starting past the end leaves nothing to compare, which counts as equal.
    EXPECT_TRUE(abcd.Compare(7, StreamOf("x"), 0, 1));

    EXPECT_FALSE(abcd.ContainsEOL());
    EXPECT_TRUE(StreamOf("a\rb").ContainsEOL());
    // The sum takes four bytes at a time, lowest first: 0x0101 is 257, and the leftover 2 makes
    // 259. The next case wraps past the largest 32-bit value.
    EXPECT_EQ(StreamOf("\x01\x01\0\0\x02"sv).Checksum(), 259);
    EXPECT_EQ(StreamOf("\xFF\xFF\xFF\x7F\x01").Checksum(), INT32_MIN);
}

TEST(ByteString, IsSearchedAndReadWithACursor)
{
    EXPECT_EQ(PdfStream::FindString(AsBytes("abcab"), 3, AsBytes("ab")), 3);
    EXPECT_EQ(PdfStream::FindString("abcab", 4, "ab"), -1);
    EXPECT_EQ(PdfStream::FindString("abcab", 0, ""), -1);
    EXPECT_EQ(PdfStream::FindStringIgnoreCase(AsBytes("xxEndObj"), 0, AsBytes("eNDobj")), 2);

    PdfStream stream = StreamOf("a\xFF");
    EXPECT_EQ(stream.lookChar(1), 255);
    EXPECT_EQ(stream.lookChar(2), -1);
    for (const int expected : {int{'a'}, 255, -1, -1})
        EXPECT_EQ(stream.getChar(), expected);
    // The copy reads from its own start although the original's cursor is at the end.
    EXPECT_EQ(dynamic_cast<PdfStream&>(*stream.Copy()).lookChar(), 'a');
    stream.reset();
    EXPECT_EQ(stream.getChar(), 'a');
}

TEST(ByteString, LoadsAFileOrSaysWhyNot)
{
    const support::TempFolder folder;
    support::WriteFile(folder / "text", "é");
    PdfStream stream = StreamOf("old");
    stream.LoadFromFile(folder / "text");
    std::string text;
    stream.AppendToString(text, ", ");
    stream.AppendToString(text, ", ");
    EXPECT_EQ(text, "é, é");

    EXPECT_THAT([&] { stream.LoadFromFile(folder / "missing"); },
                Raises(1, "Loading text from a file failed: No such file or directory"));
    // A file that can't be opened leaves the old contents alone, but a directory fails later,
    // after they are gone.
    EXPECT_EQ(Chars(stream), "é");
    EXPECT_THAT([&] { stream.LoadFromFile(folder.Path()); },
                Raises(1, "Loading text from a file failed: Is a directory"));
    EXPECT_EQ(stream.get_Length(), 0U);
}

TEST(Flate, WritesItsOwnHeaderAndChecksum)
{
    PdfStream stream;
    stream.Encode(enumEncoding::PdfEncFlate);
    EXPECT_EQ(stream.ToString(), "5885030000000001");
    EXPECT_EQ(PdfStream::Adler32(AsBytes("abc")), 0x024D0127U);
}

TEST(Flate, IsReadBackByZlibAndByItself)
{
    Bytes noise(100'000);
    std::ranges::generate(noise, std::mt19937(1));
    for (const Bytes& data : {noise, Bytes(4096 * 25, 0xFF), Bytes{7}})
    {
        PdfStream stream;
        stream.Set(data);
        stream.EncodeFlate();

        Bytes inflated(data.size());
        uLongf size = inflated.size();
        EXPECT_EQ(uncompress(inflated.data(), &size, stream.View().data(), stream.get_Length()), Z_OK);
        EXPECT_EQ(inflated, data);

        // The decoder reads neither the header nor what follows the data, so spoiling both changes
        // nothing.
        stream.set_Item(0, 0);
        stream.Append("ignored");
        stream.DecodeFlate(data.size());
        EXPECT_EQ(stream.ToBytes(), data);
        // Not the room of a buffer grown by doubling, which a bomb would make twice what it may hold.
        EXPECT_EQ(stream.Capacity(), data.size());
    }
}

TEST(Flate, RefusesDamagedTruncatedAndOversizedData)
{
    PdfStream encoded = StreamOf(std::string(10'000, 'x'));
    encoded.EncodeFlate();
    // In the third case the block's first three bits are all set, which names a block type that
    // Flate reserves.
    for (const std::string& bytes : {""s, "\x58"s, "\x58\x85\xFF\xFF"s, Chars(encoded).substr(0, 12)})
        EXPECT_THAT([&] { StreamOf(bytes).DecodeFlate(); }, Raises(51, "Decoder failed."));
    EXPECT_THAT([&] { encoded.DecodeFlate(9'999); }, Raises(51, "Decoder failed."));
}

} // namespace
} // namespace pdf
