/// Adds the result of self-calibration to the report's face pages.
#pragma once

#include "vision/colors/self_calibration.h"

namespace pdf {
class PdfDocument;
}

namespace vision {

/// Does nothing unless the report has its six face pages.
void MarkCalibration(pdf::PdfDocument& document, const CalibratedCube& cube);

} // namespace vision
