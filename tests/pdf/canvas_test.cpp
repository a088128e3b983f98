// Paths, line styles and images.
#include "pdf/helpers.h"

#include <functional>

namespace pdf {
namespace {

using Drawing = std::function<void(PdfCanvas&)>;
using testing::HasSubstr;

// The same painting call runs twice. The first uses up the path from AddRect; the second must
// raise error 5 and write nothing, so the operators hold a single copy.
TEST(Canvas, PaintsOnlyAnOpenPathAndUsesItUp)
{
    // Clipping only marks the path, so the clip operator is followed by "n", which ends the path
    // without painting it.
    const std::vector<std::pair<Drawing, std::string>> cases{
        {[](auto& canvas) { canvas.Stroke(); }, "S|"},          {[](auto& canvas) { canvas.Fill(); }, "f|"},
        {[](auto& canvas) { canvas.Fill(true); }, "f*|"},       {[](auto& canvas) { canvas.FillStroke(); }, "B|"},
        {[](auto& canvas) { canvas.FillStroke(true); }, "B*|"}, {[](auto& canvas) { canvas.Clip(); }, "W|n|"},
        {[](auto& canvas) { canvas.Clip(true); }, "W*|n|"},
    };
    for (const auto& row : cases)
    {
        OnePage sheet;
        sheet.canvas.AddRect(10, 20, 30.5, -40);
        row.first(sheet.canvas);
        EXPECT_THAT([&] { row.first(sheet.canvas); }, Raises(5, "Path undefined."));
        EXPECT_EQ(sheet.Operators(), "10 20 30.5 -40 re|" + row.second);
    }

    OnePage sheet;
    // AppendFormatted puts an operator straight into the content without opening a path. LineTo
    // and AddCurve therefore still refuse, although the text already has an "m". The value 1/3 is
    // cut to six decimals.
    sheet.canvas.AppendFormatted("m", {1 / 3.0F, 0});
    EXPECT_THAT([&] { sheet.canvas.LineTo(1, 1); }, Raises(5, "Path undefined."));
    EXPECT_THAT([&] { sheet.canvas.AddCurve(1, 2, 3, 4, 5, 6); }, Raises(5, "Path undefined."));
    EXPECT_EQ(sheet.canvas.get_Value(), "0.333333 0 m\n");
}

TEST(Canvas, KeepsAPathOpenWhileItsOperatorsAreRewritten)
{
    OnePage sheet;
    sheet.canvas.AddRect(1, 2, 3, 4);
    const std::string drawn = sheet.canvas.get_Value();
    // Clear drops the written operators but not the open path. Stroke works afterwards because the
    // rectangle's text has been put back behind "2 w" and the canvas still counts the path as
    // open.
    sheet.canvas.Clear();
    sheet.canvas.AppendNoLF("2 w\n" + drawn);
    sheet.canvas.Stroke();
    EXPECT_EQ(sheet.Operators(), "2 w|1 2 3 4 re|S|");
}

TEST(Canvas, AbandonsAnOpenPathBeforeEveryShapeButALine)
{
    // Four curves run from the rightmost point through the top and back. The control points lie at
    // 0.5523 of each radius: 10 * 0.5523 = 5.523 and 5 * 0.5523 = 2.7615.
    const std::string ellipse = "10 0 m|10 2.7615 5.523 5 0 5 c|-5.523 5 -10 2.7615 -10 0 c|-10 -2.7615 -5.523 -5 0 -5 "
                                "c|5.523 -5 10 -2.7615 10 0 c|";
    // A rectangle or ellipse first ends the pending path with "n", or the stray point from MoveTo
    // would be painted along with it. DrawLine writes no "n" and simply starts with its own "m".
    const std::vector<std::pair<Drawing, std::string>> cases{
        {[](auto& canvas) { canvas.DrawLine(1, 2, 3, 4); }, "1 2 m|3 4 l|S|"},
        {[](auto& canvas) { canvas.DrawRect(1, 2, 3, 4); }, "n|1 2 3 4 re|S|"},
        {[](auto& canvas) { canvas.FillRect(1, 2, 3, 4); }, "n|1 2 3 4 re|f|"},
        {[](auto& canvas) { canvas.DrawEllipse(0, 0, 10, 5); }, "n|" + ellipse + "S|"},
        {[](auto& canvas) { canvas.FillEllipse(0, 0, 10, 5); }, "n|" + ellipse + "f|"},
    };
    for (const auto& [draw, operators] : cases)
    {
        OnePage sheet;
        sheet.canvas.MoveTo(5, 5);
        draw(sheet.canvas);
        EXPECT_EQ(sheet.Operators(), "5 5 m|" + operators);

        // The shape has used up its path by now, so drawing it again must not write "n". The
        // expected text loses its first two characters where it starts with "n|".
        sheet.canvas.Clear();
        draw(sheet.canvas);
        EXPECT_EQ(sheet.Operators(), operators.substr(operators.starts_with("n|") ? 2 : 0));
    }
}

TEST(Canvas, SetsItsStyleFromOptionsInAFixedOrder)
{
    // The output order does not follow the option order: colours come first, then width, cap, join
    // and miter limit. LineCap=1.9 is cut to 1, and 0x80 becomes 128/255 = 0.501961. An incomplete
    // r, g, b set writes nothing, nor does Dash2 without Dash1. A zero ends the dash list, so
    // Dash4=7 is dropped, and Dash1=0 gives a solid line.
    const std::vector<std::pair<const char*, const char*>> cases{
        {"MiterLimit=10; LineJoin=2; LineCap=1.9; LineWidth=0; fillcolor=#FF8000; Color=red",
         "1 0 0 RG|1 0.501961 0 rg|0 w|1 J|2 j|10 M|"},
        {"fr=0; fg=0; fb=1; r=0.95; g=0.5; b=0; Color=black", "0 0 0 RG|0.95 0.5 0 RG|0 0 1 rg|"},
        {"r=1; g=1; Dash2=3", ""},
        {"Dash1=3", "[3]0 d|"},
        {"Dash1=3; Dash2=2; Dash3=0; Dash4=7; DashPhase=1.5", "[3 2]1.5 d|"},
        {"Dash1=0", "[]0 d|"},
    };
    for (const auto& [options, operators] : cases)
    {
        OnePage sheet;
        sheet.canvas.SetParams(options);
        EXPECT_EQ(sheet.Operators(), operators);
    }
}

TEST(Canvas, RefusesAStyleOutOfRange)
{
    const std::vector<std::tuple<const char*, int, const char*>> cases{
        {"r=1.2; g=0; b=0", 4, "The R, G, B values must be in the range 0.0 to 1.0"},
        {"fr=0; fg=0; fb=-0.1", 4, "The R, G, B values must be in the range 0.0 to 1.0"},
        {"LineWidth=-1", 47, "LineWidth must be a non-negative number."},
        {"LineCap=3", 47, "LineCap must be set to 0 (Butt), 1 (Round), or 2 (Projecting square)."},
        {"LineJoin=-1", 47, "LineJoin must be set to 0 (Miter), 1 (Round), or 2 (Bevel)."},
        {"MiterLimit=0.5", 47, "Miter limit must be greater or equal to 1."},
    };
    // All cases share one canvas, so the last check proves that no refused style left an operator
    // behind.
    OnePage sheet;
    for (const auto& row : cases)
        EXPECT_THAT([&] { sheet.canvas.SetParams(std::get<0>(row)); }, Raises(std::get<1>(row), std::get<2>(row)));
    EXPECT_EQ(sheet.Operators(), "");
}

TEST(Images, TakeTheirSizeFromTheNumberOfBytes)
{
    // The length stands for width * height * bytes per pixel, with four bytes for BGRA and three
    // otherwise. 921600 bytes are thus 640 * 360 * 4 or 640 * 480 * 3, and only the flag tells
    // them apart.
    const std::vector<std::tuple<size_t, bool, float, float>> cases{
        {1228800, true, 640, 480}, {921600, true, 640, 360},  {518400, true, 480, 270},
        {307200, true, 320, 240},  {921600, false, 640, 480}, {230400, false, 320, 240},
    };
    OnePage sheet;
    for (const auto& [length, bgra, width, height] : cases)
    {
        const PdfImage image = sheet.document->OpenImage(Bytes(length), bgra);
        EXPECT_EQ(std::pair(image.get_Width(), image.get_Height()), std::pair(width, height)) << length;
    }
    // A length one byte off a known size is refused rather than rounded to the nearest one.
    EXPECT_THROW(sheet.document->OpenImage(Bytes(1228799), true), std::out_of_range);
    EXPECT_THROW(sheet.document->OpenImage(Bytes(921601), false), std::out_of_range);
}

TEST(Images, AreStoredAsCompressedRgbWithBlackForMissingPixels)
{
    OnePage sheet;
    // Three bytes still make a full 640 by 480 image. Index=2.5 is cut to 2, and the interpolation
    // flag stays off because no option sets it.
    const PdfImage image = sheet.document->OpenImageHelper({}, Bytes{1, 2, 3}, "Invert=true; Index=2.5", false);
    EXPECT_TRUE(image.m_bInvert && !image.m_bInterpolate && image.m_nTiffIndex == 2);

    PdfStream& data = image.m_pImageObj->m_objStream;
    EXPECT_THAT(Written(*image.m_pImageObj),
                HasSubstr("<</Type /XObject\n/Subtype /Image\n/Width 640\n/Height 480\n/ColorSpace /DeviceRGB\n"
                          "/BitsPerComponent 8\n/Length " +
                          std::to_string(data.get_Length()) + "\n/Filter /FlateDecode\n>>\nstream\n"));
    // Decoding replaces the compressed bytes, so the check of /Length above has to come first. The
    // resize then adds zeros up to 640 * 480 * 3 = 921600 bytes, which are the black pixels.
    data.DecodeFlate();
    Bytes expected{1, 2, 3};
    expected.resize(921600);
    EXPECT_TRUE(data.ToBytes() == expected);
}

TEST(Images, ArePlacedTurnedAndScaled)
{
    OnePage sheet;
    // This image only takes the first name, so that the one drawn below is Im2.
    sheet.document->OpenImage({}, false);
    const PdfImage image = sheet.document->OpenImage({}, false);
    sheet.canvas.DrawImage(&image, "x=10; y=20");
    sheet.canvas.DrawImage(&image, "x=0; y=0; ScaleX=0.5; ScaleY=-1; Angle=90");
    // The last matrix acts first: the image is scaled, then turned, then moved. ScaleX=0.5 gives
    // 640 * 0.5 = 320, and ScaleY=-1 gives -480. Each drawing sits between "q" and "Q", so the
    // second does not build on the first.
    EXPECT_EQ(sheet.Operators(), "q|1 0 0 1 10 20 cm|640 0 0 480 0 0 cm|/Im2 Do|Q|"
                                 "q|1 0 0 1 0 0 cm|0 1 -1 0 0 0 cm|320 0 0 -480 0 0 cm|/Im2 Do|Q|");
    // Two drawings of one image make a single resource entry. Its reference reads "0 0 R" because
    // the document has not been saved and the image has no number yet.
    EXPECT_THAT(Written(*sheet.page.m_pPageObj), HasSubstr("/Resources <</XObject <</Im2 0 0 R\n>>\n>>"));

    sheet.canvas.Clear();
    EXPECT_THAT([&] { sheet.canvas.DrawImage(nullptr, "x=0; y=0"); }, Raises(41, "The Image object is empty."));
    EXPECT_THAT([&] { sheet.canvas.DrawImage(&image, "x=0"); }, Raises(41, "X and/or Y parameters not set."));
    EXPECT_EQ(sheet.Operators(), "");
    EXPECT_THAT([&] { sheet.canvas.DrawImage(&image, "x=0; y=0; ScaleY=0"); },
                Raises(47, "ScaleX and/or ScaleY arguments are 0."));
}

} // namespace
} // namespace pdf
