// One page that uses every drawing operation, judged by qpdf and mutool.
#include "pdf/helpers.h"
#include "support/pdf_checks.h"

namespace pdf {
namespace {

using Rgb = support::PagePicture::Rgb;
using testing::HasSubstr;

/// 320 x 240 pixels of B, G, R, A: red and green above, blue and gray below.
Bytes FourColorPhoto()
{
    // The fourth byte of a pixel is 9, nearly transparent if it were read as opacity, yet the
    // picture test expects the full colors, so it must have no effect.
    constexpr std::array<std::array<uint8_t, 4>, 4> kQuarters{
        {{0, 0, 255, 9}, {0, 255, 0, 9}, {255, 0, 0, 9}, {90, 90, 90, 9}}};
    Bytes pixels;
    // Rows run from the top down, and integer division picks the quarter: the pixel at x 200, y
    // 130 gives 130 / 120 * 2 + 200 / 160 = 3, the gray one.
    for (int y = 0; y < 240; ++y)
        for (int x = 0; x < 320; ++x)
            std::ranges::copy(kQuarters[y / 120 * 2 + x / 160], std::back_inserter(pixels));
    return pixels;
}

void DrawFonts(OnePage& sheet)
{
    PdfParam options("x=20; y=790; size=14");
    // One options object serves the whole list, with y lowered by 18 after each line, so the
    // fourteenth font stands at 790 - 13 * 18 = 556.
    for (const StandardFont& font : StandardFonts())
    {
        sheet.canvas.DrawText(std::string(font.face) + " (café)", options,
                              sheet.document->get_Fonts().get_Item(font.face));
        options.set_Item("y", options.get_Item("y") - 18);
    }
}

void DrawTextBlocks(OnePage& sheet)
{
    PdfCanvas& canvas = sheet.canvas;
    // Columns of 140 start 150 apart, which leaves 10 between the boxes. Each box reaches from 700
    // up to 780, the y given to the text, because text hangs down from its place.
    for (const auto& [alignment, x] : {std::pair{"left", 280}, {"center", 430}, {"right", 580}})
    {
        canvas.DrawRect(x, 700, 140, 80);
        canvas.DrawText("The quick brown fox jumps over the lazy dog",
                        "y=780; size=14; width=140; spacing=1.3; x=" + std::to_string(x) + "; alignment=" + alignment,
                        sheet.helvetica);
    }
    canvas.DrawText("one\ttwo\tthree\r\na\\b\tc", "x=280; y=680; size=14; color=navy", sheet.helvetica);
    // The rendering mode outlives the text object that sets it, so without this pair the text
    // written by hand below would be outlined too.
    canvas.SaveState();
    canvas.DrawText("Slanted outline", "x=500; y=590; size=28; angle=25; rendering=1", sheet.helvetica);
    canvas.RestoreState();

    canvas.BeginText();
    canvas.SelectFont(sheet.helvetica->m_szID, 14);
    canvas.Tm(1, 0, 0, 1, 280, 600);
    canvas.Append("(x) Tj");
    // The rise is also kept after the text object ends, hence the return to 0 before it closes.
    canvas.TextRise(6);
    canvas.Append("(2) Tj");
    canvas.TextRise(0);
    canvas.EndText();
}

void DrawShapes(PdfCanvas& canvas)
{
    canvas.SetParams("Color=black; FillColor=orange; LineWidth=4; LineCap=1; LineJoin=1; MiterLimit=4");
    canvas.FillRect(20, 420, 80, 80);
    canvas.DrawRect(20, 420, 80, 80);
    canvas.SetFillColor(0, 0, 1);
    canvas.FillEllipse(170, 460, 50, 30);
    canvas.DrawEllipse(170, 460, 50, 40);

    // These short keys set the fill to yellow and the stroke to red, the colors that the picture
    // test looks for inside the curved shape and on its lower edge.
    canvas.SetParams("fr=1; fg=1; fb=0; r=1; g=0; b=0");
    canvas.MoveTo(240, 420);
    canvas.LineTo(340, 420);
    canvas.AddCurve(340, 520, 240, 520, 240, 440);
    canvas.ClosePath();
    canvas.FillStroke();

    canvas.AddRect(360, 420, 80, 80);
    canvas.AddEllipse(400, 460, 20, 20);
    // True selects the even-odd rule: the middle of the ellipse lies inside two outlines and stays
    // white, while the corner at (365, 425) lies inside one and turns yellow.
    canvas.Fill(true);
    // A path as large as the page is dropped unpainted. If it survived, it would join the clip
    // below, and green would reach (462, 422), which has to stay white.
    canvas.AddRect(0, 0, 750, 800);
    canvas.AbandonPath();

    canvas.SaveState();
    canvas.AddEllipse(500, 460, 40, 40);
    canvas.Clip();
    canvas.SetFillColor(0, 1, 0);
    canvas.FillRect(460, 420, 80, 40);
    canvas.RestoreState();

    canvas.SaveState();
    // Halved and moved, the line runs from (560, 420) to (710, 500), and its dashes of 20 and 12
    // shrink to 10 and 6.
    canvas.SetCTM(0.5, 0, 0, 0.5, 560, 420);
    canvas.SetParams("Dash1=20; Dash2=12; DashPhase=0");
    canvas.DrawLine(0, 0, 300, 160);
    canvas.RestoreState();
}

Bytes Sampler()
{
    OnePage sheet;
    DrawFonts(sheet);
    DrawTextBlocks(sheet);
    DrawShapes(sheet.canvas);
    const PdfImage photo = sheet.document->OpenImage(FourColorPhoto(), true);
    sheet.canvas.DrawImage(&photo, "x=20; y=100");
    // Half size makes the photo 160 x 120. The middle of its red quarter, (40, 90) from the
    // corner, turns by 30 degrees to about (-10, 98), hence the sample at (490, 198).
    sheet.canvas.DrawImage(&photo, "x=500; y=100; ScaleX=0.5; ScaleY=0.5; Angle=30");
    return sheet.document->SaveToMemory();
}

TEST(SamplerPage, IsAValidFileWhoseTextReadsBack)
{
    const Bytes file = Sampler();
    EXPECT_TRUE(support::IsValidPdf(file));

    const std::string text = support::PdfPageText(file, 1);
    EXPECT_EQ(StandardFonts().size(), 14U);
    // The last two fonts are left out because their codes don't stand for Latin letters: in Symbol
    // the codes of "bol (caf" read back as the Greek text expected below.
    for (const StandardFont& font : StandardFonts().first(12))
        EXPECT_THAT(text, HasSubstr(std::string(font.face) + " (café)\n"));
    EXPECT_THAT(text, HasSubstr("βολ (χαφ"));
    EXPECT_THAT(text, HasSubstr("The quick brown fox\njumps over the lazy\ndog\n"));
    EXPECT_THAT(text, HasSubstr("a\\b"));
}

TEST(SamplerPage, ShowsItsShapesAndPhotosInTheirPlaces)
{
    const support::PagePicture picture = support::PdfPagePicture(Sampler(), 1);
    // A picture of another size would shift the samples, so the test stops here. One pixel stands
    // for one point, and y counts from the bottom.
    ASSERT_EQ(picture.width, 750);
    ASSERT_EQ(picture.height, 800);

    constexpr Rgb kWhite{255, 255, 255}, kRed{255, 0, 0}, kGreen{0, 255, 0}, kBlue{0, 0, 255}, kYellow{255, 255, 0};
    const std::vector<std::tuple<const char*, int, int, Rgb>> points{
        {"filled square", 60, 460, {255, 165, 0}},
        {"its outline", 20, 460, {0, 0, 0}},
        {"filled ellipse", 170, 460, kBlue},
        {"curved shape", 290, 450, kYellow},
        {"its outline", 290, 420, kRed},
        {"even-odd square", 365, 425, kYellow},
        {"its hole", 400, 460, kWhite},
        {"inside the clip", 500, 440, kGreen},
        {"clipped away", 462, 422, kWhite},
        {"photo, top left", 100, 280, kRed},
        {"photo, top right", 260, 280, kGreen},
        {"photo, bottom left", 100, 160, kBlue},
        {"photo, bottom right", 260, 160, {90, 90, 90}},
        {"turned photo, top left", 490, 198, kRed},
        {"beneath the turned photo", 620, 120, kWhite},
    };
    for (const auto& [what, x, y, color] : points)
        EXPECT_EQ(picture.At(x, y), color) << what;
}

} // namespace
} // namespace pdf
