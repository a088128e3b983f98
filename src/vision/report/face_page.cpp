/*
 * Appends one page for a face, with two photos and their outlines, the log, the measured colours
 * and, if letters were read, the letter grid. HandleDebugPDF places everything up to the swatches
 * in half-scale coordinates and the letter grid at full scale after EndHalfScale. Later marks
 * cover earlier ones, so a photo is drawn before its outlines and a swatch before its label.
 */
#include "vision/report/face_page.h"

#include "pdf/writer/document.h"
#include "vision/report/face_grids.h"
#include "vision/report/text_format.h"

namespace vision {
namespace {

// At half scale.
constexpr std::array<int, 2> kPhotoLefts = {40, 800};
// The lower edge of the photos. The swatches below reach up to 940.
constexpr int kPhotoBottom = 1000;
constexpr int kSwatchesLeft = 40;

// At full scale.
constexpr int kLetterGridLeft = 15;

// Pads to two digits, so photo 3 of title "T" is "T_03" and photo 12 is "T_12".
std::string PhotoLabel(const std::string& title, int photoNumber)
{
    return title + (photoNumber < 10 ? "_0" : "_") + std::to_string(photoNumber);
}

void DrawOutlines(pdf::PdfCanvas& canvas, const StickerOutlines& outlines, PagePoint origin, const pdf::PdfImage& photo)
{
    const auto x = [&](Vector2d corner) { return static_cast<float>(origin.x + corner.X); };
    // Corners count downwards from the photo's top edge, but the page counts upwards. In a photo
    // 600 high at y = 1000, a corner at 100 lands at 1000 + 600 - 100 = 1500.
    const auto y = [&](Vector2d corner) { return static_cast<float>(origin.y + photo.m_fHeight - corner.Y); };

    canvas.SaveState();
    canvas.AddRect(origin.x, origin.y, photo.m_fWidth, photo.m_fHeight);
    // Cuts off outlines that reach beyond the photo. RestoreState at the end lifts the clip again,
    // along with the colour and line width.
    canvas.Clip();
    canvas.SetColor(0.8f, 0.8f, 0.8f);
    canvas.set_LineWidth(5);
    for (const Quadrilateral& outline : outlines)
    {
        // Compares addresses, so the loop must go by reference. The first outline is taken for the
        // centre and dashed; the others reset the dash, which would otherwise carry over from the
        // stroke before.
        const bool isCenter = &outline == &outlines.front();
        canvas.SetParams(isCenter ? "Dash1=3; DashPhase=0" : "Dash1=0");
        canvas.MoveTo(x(outline[0]), y(outline[0]));
        for (const Vector2d corner : std::span(outline).subspan(1))
            canvas.LineTo(x(corner), y(corner));
        canvas.ClosePath();
        canvas.Stroke();
    }
    canvas.RestoreState();
}

void DrawPhoto(ReportPage& page, pdf::PdfParam& options, const pdf::PdfImage& photo, int left,
               const Detection& detection)
{
    // Both photos share one options object, so the position is set anew for each.
    options.set_Item("x", left);
    options.set_Item("y", kPhotoBottom);
    page.Canvas().DrawImage(&photo, options);
    if (detection.error != ERROR_SUCCESS)
        page.Write(std::string("Error: ").append(NameOf(detection.error)), {left, 550}, {.size = 30, .color = "red"});
    // Independent of the error: a detection that failed still shows the outlines it has.
    if (detection.outlines)
        DrawOutlines(page.Canvas(), *detection.outlines, {left, kPhotoBottom}, photo);
}

bool IsLight(RGB color)
{
    // Weighs the channels by how bright they look. Pure green gives 0.587 and gets black text;
    // pure red gives 0.299 and gets white.
    return 0.299 * color.Red / 255 + 0.587 * color.Green / 255 + 0.114 * color.Blue / 255 > 0.5;
}

void LabelSwatch(ReportPage& page, const PageRect& swatch, RGB color)
{
    const Hsb hsb = ToHsb(color);
    const TextStyle style{.size = 25, .color = IsLight(color) ? "black" : "white"};
    // Text hangs down from its y, so the three lines start at the swatch's top edge and 30 and 60
    // below it.
    const int x = swatch.x + 4;
    page.Write("h = " + std::to_string(hsb.hue), {x, swatch.y + 100}, style);
    page.Write("s = " + FormatDecimals(hsb.saturation, 2), {x, swatch.y + 70}, style);
    page.Write("b = " + FormatDecimals(hsb.brightness, 2), {x, swatch.y + 40}, style);
}

} // namespace

void HandleDebugPDF(int number, pdf::PdfDocument& objDoc, pdf::PdfParam& objParam, bool bRGBA, std::string_view strLog,
                    std::span<const uint8_t> pixels0, std::span<const uint8_t> pixels1, const PairReading& reading)
{
    ReportPage page = ReportPage::AddTo(objDoc);
    page.BeginHalfScale();
    // Photo numbers run on through the report: face 2 has photos 4 and 5.
    for (const int photo : {0, 1})
        page.Write(PhotoLabel(objDoc.m_bstrTitle, 2 * number + photo), {kPhotoLefts[photo], 1550}, {.size = 40});

    // The room ends where self-calibration may later put its letter grid.
    page.WriteShrunkToFit(std::string("Log:\r\n").append(strLog), {450, 200}, 335, 195, {.size = 25, .color = "gray"});

    DrawPhoto(page, objParam, objDoc.OpenImage(pixels0, bRGBA), kPhotoLefts[0], reading.detections[0]);
    DrawPhoto(page, objParam, objDoc.OpenImage(pixels1, bRGBA), kPhotoLefts[1], reading.detections[1]);

    DrawSwatches(page, reading.rgbcolors, kSwatchesLeft, "h - hue, s - saturation, b - brightness");
    for (int square = 0; square < kSquareCount; ++square)
        LabelSwatch(page, SwatchOf(square, kSwatchesLeft), Unpack(reading.rgbcolors[square]));
    page.EndHalfScale();

    if (reading.colors)
        DrawLetterGrid(page, *reading.colors, kLetterGridLeft);
}

} // namespace vision
