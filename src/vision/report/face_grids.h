/// The three-by-three pictures of a face that the face page and its self-calibration marks share.
#pragma once

#include "vision/readings.h"
#include "vision/report/report_page.h"

namespace vision {

/// In half-scale coordinates, for swatches whose first column is at `left`.
PageRect SwatchOf(int square, int left);

/// The nine measured colours with a caption below, at half scale.
void DrawSwatches(ReportPage& page, const FaceRgbs& colors, int left, std::string_view caption);

/// The nine letters as pure colours on a black square that starts at `left`, at full scale.
void DrawLetterGrid(ReportPage& page, const FaceColors& letters, int left);

} // namespace vision
