/*
 * Has qpdf and mutool judge a PDF held in memory. Each run stores the bytes in a scratch folder of
 * its own, starts the tool there and takes its output or the file it drew. The page functions
 * first let RequirePage check the number against qpdf's count, then read what Draw got from
 * mutool.
 */
#include "support/pdf_checks.h"

#include "support/command.h"
#include "support/files.h"

#include <sstream>
#include <stdexcept>

namespace support {
namespace {

// The caller's folder must live until the tool has ended, since the file goes with it.
std::string Stored(const TempFolder& folder, std::span<const uint8_t> pdf)
{
    const std::filesystem::path file = folder / "document.pdf";
    WriteFile(file, pdf);
    return file;
}

/// mutool repairs what it can and still exits with 0, so its messages count as failure too.
bool Complains(const std::string& output)
{
    // Empty lines and the notice about ICC support pass; any other line is a complaint.
    std::istringstream lines(output);
    for (std::string line; std::getline(lines, line);)
        if (!line.empty() && line.find("ICC support is not available") == std::string::npos)
            return true;
    return false;
}

std::string Draw(std::span<const uint8_t> pdf, int page, const std::string& format)
{
    const TempFolder folder;
    // Drawn to a file, the page stays apart from the messages, which RunCommand would mix into it.
    const std::string drawn = folder / "page";
    const CommandResult result =
        RunCommand({"mutool", "draw", "-q", "-F", format, "-o", drawn, Stored(folder, pdf), std::to_string(page)});
    if (result.exitCode != 0 || Complains(result.output))
        throw std::runtime_error("mutool draw: " + result.output);
    return ReadText(drawn);
}

/// Asked for a page that is not there, mutool draws the nearest one instead.
void RequirePage(std::span<const uint8_t> pdf, int page)
{
    if (page < 1 || page > PdfPageCount(pdf))
        throw std::out_of_range("The PDF file has no page " + std::to_string(page));
}

} // namespace

testing::AssertionResult IsValidPdf(std::span<const uint8_t> pdf)
{
    const TempFolder folder;
    const CommandResult result = RunCommand({"qpdf", "--check", Stored(folder, pdf)});
    // qpdf exits with 3 for mere warnings, so these fail as well.
    return result.exitCode == 0 ? testing::AssertionSuccess() : testing::AssertionFailure() << result.output;
}

int PdfPageCount(std::span<const uint8_t> pdf)
{
    const TempFolder folder;
    const CommandResult result = RunCommand({"qpdf", "--show-npages", Stored(folder, pdf)});
    if (result.exitCode != 0)
        throw std::runtime_error("qpdf --show-npages: " + result.output);
    return std::stoi(result.output);
}

std::string PdfPageText(std::span<const uint8_t> pdf, int page)
{
    RequirePage(pdf, page);
    std::istringstream lines(Draw(pdf, page, "txt"));
    std::string text;
    // Empty lines part the blocks that mutool makes out, and a form feed ends the page.
    for (std::string line; std::getline(lines, line);)
        if (!line.empty() && line != "\f")
            text += line + "\n";
    return text;
}

PagePicture::Rgb PagePicture::At(int x, int y) const
{
    if (x < 0 || x >= width || y < 0 || y >= height)
        throw std::out_of_range("The point lies outside the page");
    // Rows are stored from the top while y counts from the bottom. In a picture 10 wide and 100
    // high, the point (2, 0) is in row 99, pixel 992, and starts at byte 2976.
    const size_t first = (static_cast<size_t>(height - 1 - y) * width + x) * sizeof(Rgb);
    // Throws if the file held fewer pixels than its header promised.
    return {rgb.at(first), rgb.at(first + 1), rgb.at(first + 2)};
}

PagePicture PdfPagePicture(std::span<const uint8_t> pdf, int page)
{
    RequirePage(pdf, page);
    const std::string file = Draw(pdf, page, "ppm");
    std::istringstream header(file);
    std::string magic;
    int maximum = 0;
    PagePicture picture;
    if (!(header >> magic >> picture.width >> picture.height >> maximum) || magic != "P6")
        throw std::runtime_error("mutool did not write a colour picture");
    // Exactly one blank byte parts the header from the pixels. Skipping all white space would also
    // eat first pixels that happen to look like blanks.
    picture.rgb.assign(file.begin() + header.tellg() + 1, file.end());
    return picture;
}

} // namespace support
