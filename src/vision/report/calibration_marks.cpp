/*
 * Draws over face pages that are already in the report: swatches of the reference colours, a log
 * of the squares whose letter changed, and a new letter grid in place of the earlier one.
 * MarkCalibration goes through the pages and MarkFace marks each, first in half-scale coordinates,
 * then at full scale.
 */
#include "vision/report/calibration_marks.h"

#include "pdf/writer/document.h"
#include "vision/report/face_grids.h"

#include <string>

namespace vision {
namespace {

constexpr int kSwatchesLeft = 800;
constexpr int kLetterGridLeft = 395;
// Covers the face page's letter grid, which spans 15 to 195 across and 30 to 210 upwards, with a
// margin around it.
constexpr PageRect kEarlierLetterGrid{10, 25, 195, 195};

std::string CorrectionLog(const CalibratedFace& face)
{
    std::string log;
    for (int square = 0; square < kSquareCount; ++square)
        if (face.assigned[square] != face.nearest[square])
            log +=
                "Square " + std::to_string(square) + " was originally identified as '" + face.nearest[square] + "'\r\n";
    return log;
}

void NumberSwatches(ReportPage& page)
{
    constexpr int kTagSize = 20;
    for (int square = 0; square < kSquareCount; ++square)
    {
        const PageRect swatch = SwatchOf(square, kSwatchesLeft);
        // Square 0 has its top at 840 + 100 = 940, so its tag fills the upper left corner from 920
        // to 940.
        const int top = swatch.y + swatch.height;
        page.Fill({swatch.x, top - kTagSize, kTagSize, kTagSize}, kBlackInk);
        page.Write(std::to_string(square), {swatch.x + 5, top - 1}, {.size = 15, .color = "white"});
    }
}

void MarkFace(ReportPage page, const CalibratedFace& face)
{
    page.BeginHalfScale();
    DrawSwatches(page, face.references, kSwatchesLeft, "Auto-Config Mode");
    if (const std::string log = CorrectionLog(face); !log.empty())
    {
        // The room ends above the letter grid.
        page.WriteShrunkToFit("Error correction:\r\n" + log, {kSwatchesLeft, 540}, 690, 112, {.size = 25});
        // The log names squares by number, so the swatches need their tags only when there is a
        // log.
        NumberSwatches(page);
    }
    page.EndHalfScale();

    // The earlier grid stays in the page's content, so it has to be painted over.
    page.Fill(kEarlierLetterGrid, kWhiteInk);
    DrawLetterGrid(page, face.assigned, kLetterGridLeft);
}

} // namespace

void MarkCalibration(pdf::PdfDocument& document, const CalibratedCube& cube)
{
    if (document.get_Pages().get_Count() < kFaceCount)
        return;
    // Relies on the face pages being the first six, in face order: face 0 is on page 1.
    for (int face = 0; face < kFaceCount; ++face)
        MarkFace(ReportPage(document, face + 1), cube[face]);
}

} // namespace vision
