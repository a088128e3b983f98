/*
 * Checks the MD5 code at three levels: whole texts through PdfHash, pieces through MD5Context, and
 * the document identifier that PdfString makes from a text. The piecewise test takes PdfHash's
 * result as its reference, so it relies on the known digests checked before it. Digests are
 * compared as upper-case hexadecimal text.
 */
#include "pdf/helpers.h"
#include "pdf/objects/hash.h"

namespace pdf {
namespace {

std::string DigestOf(std::string_view text)
{
    PdfHash hash;
    hash.Compute(AsBytes(text));
    return hash.ToString();
}

TEST(Md5, PassesTheSuiteOfRfc1321)
{
    const std::vector<std::pair<const char*, const char*>> suite{
        {"", "D41D8CD98F00B204E9800998ECF8427E"},
        {"a", "0CC175B9C0F1B6A831C399E269772661"},
        {"abc", "900150983CD24FB0D6963F7D28E17F72"},
        {"message digest", "F96B697D7CB7938D525A2F31AAF161D0"},
        {"abcdefghijklmnopqrstuvwxyz", "C3FCD3D76192E4007DFB496CCA67E13B"},
        {"ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789", "D174AB98D277D9F5A5611C2C9F419D9F"},
        {"12345678901234567890123456789012345678901234567890123456789012345678901234567890",
         "57EDF4A22BE3C955AC49DA2E2107B67A"},
    };
    for (const auto& [text, digest] : suite)
        EXPECT_EQ(DigestOf(text), digest) << text;
}

TEST(Md5, PadsCorrectlyAroundTheEndOfABlock)
{
    // Padding needs one byte and an 8-byte length, so 55 bytes just fill a block of 64, 56 spill
    // into a second, and 64 leave a block of padding alone.
    for (const auto& [length, digest] : {std::pair{55, "04364420E25C512FD958A70738AA8F72"},
                                         {56, "668A72D5BA17F08E62DABCAFAD6DB14B"},
                                         {64, "C1BB4F81D892B2D57947682AEB252456"}})
        EXPECT_EQ(DigestOf(std::string(length, 'x')), digest) << length;
}

TEST(Md5, TakesItsInputInPiecesAndChecksArrayLengths)
{
    std::string text;
    for (int i = 0; i < 100; ++i)
        text += std::to_string(i);

    MD5Context context;
    MD5Context::Digest digest;
    // The text has 190 bytes, so pieces of 63, 64 and 65 end before, on and after a block's edge.
    // MD5Init starts each round afresh on the same context.
    for (const size_t piece : {1, 63, 64, 65})
    {
        context.MD5Init();
        for (size_t at = 0; at < text.size(); at += piece)
            context.MD5Update(AsBytes(text).subspan(at), std::min(piece, text.size() - at));
        context.MD5Final(digest);
        EXPECT_EQ(StreamOf(AsChars(digest)).ToString(), DigestOf(text)) << piece;
    }
    // A count above the bytes given, or room for fewer than 16 bytes of digest, throws.
    EXPECT_THROW(context.MD5Update(AsBytes("abc"), 4), std::out_of_range);
    EXPECT_THROW(context.MD5Final(std::span(digest).first(15)), std::out_of_range);
}

TEST(DocumentId, IsTheDigestOfTheTextPaddedTo32Bytes)
{
    const std::vector<std::tuple<const char*, int, const char*>> cases{
        {"", 0, "512147B99E71E575780779A1B6451448"},
        {"abc", 0, "9285AD32B3C67386C3C5872C2521CCA2"},
        {"abc", 1, "C4FDC5F586825BABB2F9C22454377B87"},
        {"é!", 0, "256B4DF94898F1831D9DAB9B512F74C0"},
        {"0123456789012345678901234567890123456789", 0, "298BF0197A05149E366B6BB61835A1C1"},
    };
    // The same text with another iteration count gives another digest, as the two "abc" cases
    // show.
    for (const auto& [text, iterations, digest] : cases)
    {
        PdfString id;
        id.MD5FromPaddedString(text, iterations);
        EXPECT_EQ(Written(id), std::string("<") + digest + ">") << text;
    }
}

} // namespace
} // namespace pdf
