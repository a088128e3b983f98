/// The report's page for one face: its photos, the outlines found in them, and the colours read.
#pragma once

#include "vision/colors/sticker_colors.h"

#include <span>
#include <string_view>

namespace pdf {
class PdfDocument;
class PdfParam;
} // namespace pdf

namespace vision {

/// Appends the page of face `number`, also when the reading failed. Sets "x" and "y" of `objParam`.
void HandleDebugPDF(int number, pdf::PdfDocument& objDoc, pdf::PdfParam& objParam, bool bRGBA, std::string_view strLog,
                    std::span<const uint8_t> pixels0, std::span<const uint8_t> pixels1, const PairReading& reading);

} // namespace vision
