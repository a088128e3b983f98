/// Honest files in the shapes that other writers give ordinary documents: many small pages of plain text, and scans.
#pragma once

#include "pdf/handmade_file.h"
#include "pdf/objects/stream.h"

#include <cstdint>
#include <string>
#include <vector>

namespace pdf {

inline std::string FlateOf(std::string_view bytes)
{
    PdfStream stream;
    stream.Append(bytes);
    stream.EncodeFlate();
    return std::string(AsChars(stream.View()));
}

/// Lines of words that do not repeat in a pattern, so they compress as text does.
inline std::string PlainTextPage(uint32_t seed, size_t fonts)
{
    constexpr std::string_view kWords[] = {"the",   "cube",    "robot", "turns",   "each", "face",  "until", "colours",
                                           "match", "and",     "then",  "reports", "what", "it",    "saw",   "of",
                                           "a",     "gripper", "holds", "quarter", "left", "right", "near",  "far"};
    constexpr int kLines = 16;
    std::string text = "BT\n";
    for (int line = 0; line < kLines; ++line)
    {
        text += "/F" + std::to_string(1 + (line % fonts)) + " 10 Tf 1 0 0 1 72 " + std::to_string(740 - 18 * line) +
                " Tm (";
        for (int word = 0; word < 9; ++word)
        {
            seed = seed * 1103515245 + 12345;
            text += std::string(kWords[(seed >> 16) % std::size(kWords)]) + " ";
        }
        text += ") Tj\n";
    }
    return text + "ET\n";
}

enum class Writer
{
    PageResources, ///< Each page with its font and graphics state dictionaries as objects of its own, the fonts shared.
    IndirectLengths, ///< Each page with its resources written in it, and each stream's length an object after it.
    SharedContents,  ///< Pages put together from one: each page an object of its own, its contents and fonts shared.
};

/// A flat page tree whose pages all show the same contents, as a merge of many copies of one page gives; object 2 is
/// the tree's root, and the pages come last.
inline std::string SharedPagesFile(size_t pages)
{
    const std::string contents = FlateOf(PlainTextPage(0, 1));
    std::vector<std::string> objects{
        "<</Type/Catalog/Pages 2 0 R>>", "",
        "<</Length " + std::to_string(contents.size()) + "/Filter/FlateDecode>>\nstream\n" + contents + "\nendstream",
        "<</Font<</F1 5 0 R>>>>", "<</Type/Font/Subtype/Type1/BaseFont/Helvetica/Encoding/WinAnsiEncoding>>"};
    std::string kids;
    for (size_t page = 0; page < pages; ++page)
    {
        objects.push_back("<</Contents 3 0 R/MediaBox[0 0 595 842]/Parent 2 0 R/Resources 4 0 R/Rotate 0/Type/Page>>");
        kids += std::to_string(objects.size()) + " 0 R ";
    }
    objects[1] = "<</Type/Pages/Kids[" + kids + "]/Count " + std::to_string(pages) + ">>";
    return HandmadeFile(objects);
}

/// A flat page tree with a classic table; object 2 is the tree's root, 3 and on are the fonts.
inline std::string ManyPagesFile(size_t pages, size_t fonts, Writer writer)
{
    if (writer == Writer::SharedContents)
        return SharedPagesFile(pages);
    constexpr const char* kFonts[] = {"Helvetica", "Times-Roman", "Courier", "Helvetica-Bold", "Times-Italic"};
    const size_t perPage = writer == Writer::PageResources ? 4 : 3;
    const size_t first = 3 + fonts;
    std::string fontEntries;
    std::vector<std::string> objects{"<</Type/Catalog/Pages 2 0 R>>", ""};
    for (size_t font = 0; font < fonts; ++font)
    {
        objects.push_back("<</Type/Font/Subtype/Type1/BaseFont/" + std::string(kFonts[font % std::size(kFonts)]) +
                          "/Encoding/WinAnsiEncoding>>");
        fontEntries += "/F" + std::to_string(font + 1) + " " + std::to_string(3 + font) + " 0 R";
    }
    std::string kids;
    for (size_t page = 0; page < pages; ++page)
    {
        const size_t number = first + perPage * page;
        const std::string contents = FlateOf(PlainTextPage(static_cast<uint32_t>(page), fonts));
        const std::string pageEntries =
            "/Type/Page/Parent 2 0 R/MediaBox[0 0 612 792]/Contents " + std::to_string(number + 1) + " 0 R";
        if (writer == Writer::PageResources)
        {
            objects.push_back("<<" + pageEntries + "/Rotate 0/Resources<</ProcSet[/PDF/Text]/ExtGState " +
                              std::to_string(number + 2) + " 0 R/Font " + std::to_string(number + 3) + " 0 R>>>>");
            objects.push_back("<</Length " + std::to_string(contents.size()) + "/Filter/FlateDecode>>\nstream\n" +
                              contents + "\nendstream");
            objects.push_back("<</R7<</Type/ExtGState/OPM 1>>>>");
            objects.push_back("<<" + fontEntries + ">>");
        }
        else
        {
            objects.push_back("<<" + pageEntries +
                              "/Group<</Type/Group/S/Transparency/I true/CS/DeviceRGB>>/Resources<</Font<<" +
                              fontEntries + ">>>>>>");
            objects.push_back("<</Length " + std::to_string(number + 2) + " 0 R/Filter/FlateDecode>>\nstream\n" +
                              contents + "\nendstream");
            objects.push_back(std::to_string(contents.size()));
        }
        kids += std::to_string(number) + " 0 R ";
    }
    objects[1] = "<</Type/Pages/Kids[" + kids + "]/Count " + std::to_string(pages) + ">>";
    return HandmadeFile(objects);
}

/// The decoded bytes of a scan of a printed page: white paper, lines of dark strokes, and `specks` grey dots in every
/// thousand pixels.
inline std::string ScannedPage(size_t width, size_t height, uint32_t specks)
{
    std::string pixels(width * height * 3, '\xff');
    uint32_t seed = 1;
    for (size_t y = 0; y < height; ++y)
    {
        const bool inLine = (y % 40) >= 28;
        for (size_t x = 0; x < width; ++x)
        {
            seed = seed * 1103515245 + 12345;
            const bool stroke = inLine && ((x / 7 + y / 40) % 9) < 5 && x > width / 10 && x < width * 9 / 10;
            const bool speck = (seed >> 16) % 1000 < specks;
            const char value = stroke ? '\x1e' : speck ? static_cast<char>(0x80 + (seed & 0x7f)) : '\xff';
            for (size_t c = 0; c < 3; ++c)
                pixels[3 * (y * width + x) + c] = value;
        }
    }
    return pixels;
}

/// The rows of an image of 3 bytes a pixel, each after the PNG filter Up, as a predictor of 15 undoes.
inline std::string WithUpFilter(const std::string& pixels, size_t width)
{
    const size_t rowBytes = 3 * width;
    std::string rows;
    rows.reserve(pixels.size() / rowBytes * (rowBytes + 1));
    for (size_t row = 0; row < pixels.size(); row += rowBytes)
    {
        rows += '\2';
        for (size_t i = row; i < row + rowBytes; ++i)
            rows += static_cast<char>(pixels[i] - (row > 0 ? pixels[i - rowBytes] : 0));
    }
    return rows;
}

/// A page that shows the scan, as object 3, and blank pages after it up to `pages`; its rows filtered for a predictor
/// if `predicted`.
inline std::string ScanFile(size_t width, size_t height, uint32_t specks, size_t pages = 1, bool predicted = false)
{
    const std::string pixels = ScannedPage(width, height, specks);
    const std::string data = FlateOf(predicted ? WithUpFilter(pixels, width) : pixels);
    const std::string parameters =
        predicted ? "/DecodeParms<</Predictor 15/Colors 3/Columns " + std::to_string(width) + ">>" : "";
    const std::string size = "/Width " + std::to_string(width) + "/Height " + std::to_string(height) + parameters;
    const std::string contents = "q " + std::to_string(width) + " 0 0 " + std::to_string(height) + " 0 0 cm /Im1 Do Q";
    std::string kids = "4 0 R ";
    for (size_t page = 1; page < pages; ++page)
        kids += std::to_string(5 + page) + " 0 R ";
    std::vector<std::string> objects{
        "<</Type/Catalog/Pages 2 0 R>>", "<</Type/Pages/Kids[" + kids + "]/Count " + std::to_string(pages) + ">>",
        "<</Type/XObject/Subtype/Image" + size + "/ColorSpace/DeviceRGB/BitsPerComponent 8/Filter/FlateDecode/Length " +
            std::to_string(data.size()) + ">>\nstream\n" + data + "\nendstream",
        "<</Type/Page/Parent 2 0 R/MediaBox[0 0 " + std::to_string(width) + " " + std::to_string(height) +
            "]/Resources<</XObject<</Im1 3 0 R>>>>/Contents 5 0 R>>",
        "<</Length " + std::to_string(contents.size()) + ">>\nstream\n" + contents + "\nendstream"};
    objects.resize(4 + pages, "<</Type/Page/Parent 2 0 R/MediaBox[0 0 612 792]>>");
    return HandmadeFile(objects);
}

} // namespace pdf
