// Ordinary documents that are small to store but large when read: they open, update and decode.
#include "pdf/helpers.h"
#include "pdf/other_writers.h"
#include "support/pdf_checks.h"

namespace pdf {
namespace {

using testing::HasSubstr;

Bytes Updated(std::string_view file)
{
    const auto document = Opened(AsBytes(file));
    PdfPages pages = document->get_Pages();
    pages.get_Item(1).get_Canvas().DrawText("Added", "x=20; y=40", document->get_Fonts().get_Item("Helvetica"));
    pages.Add();
    return document->SaveToMemory();
}

TEST(HonestFiles, OfManyThousandSmallPagesOpenAndUpdate)
{
    for (const auto& [name, file, pages] :
         {std::tuple{"resources of their own", ManyPagesFile(10'000, 1, Writer::PageResources), 10'000},
          {"more fonts", ManyPagesFile(3'500, 4, Writer::PageResources), 3'500},
          {"lengths as objects", ManyPagesFile(5'000, 1, Writer::IndirectLengths), 5'000},
          // Some 2 KB held for each page of 130 bytes: more than 32 MB and 5 times the file, less than any file may
          // hold.
          {"contents shared", ManyPagesFile(30'000, 1, Writer::SharedContents), 30'000}})
    {
        EXPECT_EQ(Opened(AsBytes(file))->get_Pages().get_Count(), pages) << name;
        const Bytes updated = Updated(file);
        EXPECT_EQ(Opened(updated)->get_Pages().get_Count(), pages + 1) << name;
        EXPECT_THAT(support::PdfPageText(updated, 1), HasSubstr("Added")) << name;
    }
}

TEST(HonestFiles, WithScansThatCompressWellDecode)
{
    constexpr size_t kSide = 4000;
    const std::string file = ScanFile(kSide, kSide, 30);
    ASSERT_LT(file.size(), 2u << 20);
    const Bytes updated = Updated(file);
    for (const ByteView version : {AsBytes(file), ByteView(updated)})
    {
        const auto document = Opened(version);
        EXPECT_EQ(document->m_pInput->ParseStream(PdfRef(kNoKey, 3)).get_Length(), 3 * kSide * kSide);
    }

    // The images of a seven-page document, decoded and then copied.
    constexpr size_t kSmallerSide = 3000;
    const std::optional<std::vector<Bytes>> images =
        Opened(ScanFile(kSmallerSide, kSmallerSide, 200, 7))->ExtractImages();
    ASSERT_TRUE(images);
    EXPECT_EQ(images->front().size(), 3 * kSmallerSide * kSmallerSide);
}

TEST(HonestFiles, WithAScanAt600DpiDecode)
{
    // An A3 page in colour, of 11 MB, or 20 MB with its rows filtered, decodes to more than any file may hold besides
    // decoded data; and the predictor's rows take some more.
    constexpr size_t kWidth = 7016;
    constexpr size_t kHeight = 9921;
    const std::string file = ScanFile(kWidth, kHeight, 60, 1, true);
    EXPECT_GT(file.size(), 10u << 20);
    EXPECT_EQ(Opened(AsBytes(file))->m_pInput->ParseStream(PdfRef(kNoKey, 3)).get_Length(), 3 * kWidth * kHeight);
}

} // namespace
} // namespace pdf
