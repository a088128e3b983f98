/// Second opinions on a PDF file, from qpdf and mutool.
#pragma once

#include <gtest/gtest.h>

#include <array>
#include <cstdint>
#include <span>
#include <string>
#include <vector>

namespace support {

/// Whether `qpdf --check` accepts the file without a warning.
testing::AssertionResult IsValidPdf(std::span<const uint8_t> pdf);

// These throw if the tool fails or complains. Pages count from 1.

int PdfPageCount(std::span<const uint8_t> pdf);

/// The page's text in UTF-8, with a line feed after each line.
std::string PdfPageText(std::span<const uint8_t> pdf, int page);

/// A page drawn with one pixel for each point.
struct PagePicture
{
    using Rgb = std::array<uint8_t, 3>;

    /// In the page's own coordinates: y grows upwards from the lower left corner.
    Rgb At(int x, int y) const;

    int width = 0;
    int height = 0;
    std::vector<uint8_t> rgb; ///< Top row first.
};

PagePicture PdfPagePicture(std::span<const uint8_t> pdf, int page);

} // namespace support
