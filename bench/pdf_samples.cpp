// Writes PDF files for measuring the reader: honest ones in the shapes other writers give ordinary documents, and
// hostile ones that try to make it spend memory.
//
//   pdf_samples text PAGES FONTS OUT     many pages of plain text, each page with resources of its own
//   pdf_samples lengths PAGES FONTS OUT  the same with resources in the pages and lengths as objects
//   pdf_samples text-and-stream PAGES MEGABYTES OUT  many pages of plain text, and an update that adds a stream of
//                                        MEGABYTES zero bytes
//   pdf_samples scan WIDTH HEIGHT SPECKS OUT  one page that shows a scan with SPECKS dots in a thousand pixels
//   pdf_samples predicted-scan WIDTH HEIGHT SPECKS OUT  the same with its rows filtered for a predictor
//   pdf_samples hostile KIND OUT         KIND: arrays, ones, strings, entries, keyword, name, bomb, padded-bomb,
//                                        arrays-40, words, bomb-2, bomb-5, bomb-11, words-and-zeros,
//                                        words-and-zeros-12, fewer-words-and-zeros, fewer-words-and-zeros-12,
//                                        zeros-in-one-row, words-and-name, words-and-string, words-and-hex,
//                                        words-and-more-zeros, words-and-more-zeros-12, nested-keys, deep-arrays,
//                                        deep-dicts

#include "files/write_signals.h"
#include "pdf/other_writers.h"

#include <cerrno>
#include <charconv>
#include <cstdio>
#include <cstring>
#include <fstream>
#include <map>

namespace {

using pdf::HandmadeFile;

constexpr size_t kMillion = 1'000'000;
constexpr size_t kFortyMegabytes = 40 << 20;
constexpr size_t kMegabyte = 1 << 20;

std::string Repeated(std::string_view piece, size_t count)
{
    std::string text;
    text.reserve(piece.size() * count);
    for (size_t i = 0; i < count; ++i)
        text += piece;
    return text;
}

std::string WithRootValue(const std::string& value)
{
    return HandmadeFile({"<</Type/Catalog/Pages 2 0 R>>", "<</Type/Pages/Kids[]/Count 0/A " + value + ">>"});
}

std::string WithEntries(size_t count)
{
    std::string entries;
    for (size_t i = 0; i < count; ++i)
        entries += "/K" + std::to_string(i) + " 1";
    return HandmadeFile({"<</Type/Catalog/Pages 2 0 R" + entries + ">>", "<</Type/Pages/Kids[]/Count 0>>"});
}

/// Dictionaries nested `levels` deep, each under a key of `size` bytes that readers take in different ways, so that
/// the key keeps its text, beside its name of twice as many.
std::string WithNestedKeys(size_t levels, size_t size)
{
    std::string value = "1";
    for (size_t level = 0; level < levels; ++level)
        value = "<</" + std::to_string(level) + "{" + std::string(size, '\xe9') + " " + value + ">>";
    return WithRootValue(value);
}

size_t Number(const char* text)
{
    size_t value = 0;
    const auto [end, error] = std::from_chars(text, text + std::char_traits<char>::length(text), value);
    if (error != std::errc() || *end != '\0')
        throw std::invalid_argument(std::string("not a number: ") + text);
    return value;
}

/// `file` with an update that adds a stream, which inflates to `size` zero bytes, as a new object.
std::string WithStreamAdded(const std::string& file, size_t size)
{
    const auto last = [&file](const std::string& word) {
        const size_t at = file.rfind(word) + word.size();
        return file.substr(at, file.find_first_not_of("0123456789", at) - at);
    };
    const std::string number = last("/Size ");
    const std::string previous = last("startxref\n");
    const std::string data = pdf::FlateOf(std::string(size, '\0'));
    const std::string object = number + " 0 obj\n<</Length " + std::to_string(data.size()) +
                               "/Filter/FlateDecode>>\nstream\n" + data + "\nendstream\nendobj\n";
    return file + object + "xref\n" + number + " 1\n" + pdf::FormatPadded(std::ssize(file), 10) +
           " 00000 n \ntrailer\n<</Size " + std::to_string(Number(number.c_str()) + 1) + "/Root 1 0 R/Prev " +
           previous + ">>\nstartxref\n" + std::to_string(file.size() + object.size()) + "\n%%EOF\n";
}

/// A megabyte that inflates to a gigabyte, as the contents of the one page, and `padding` bytes besides.
std::string WithBomb(size_t padding)
{
    static const std::string bomb = pdf::FlateOf(std::string(size_t{1} << 30, '\0'));
    return HandmadeFile(
        {"<</Type/Catalog/Pages 2 0 R>>", "<</Type/Pages/Kids[3 0 R]/Count 1>>",
         "<</Type/Page/Parent 2 0 R/MediaBox[0 0 612 792]/Contents 4 0 R>>",
         "<</Length " + std::to_string(bomb.size()) + "/Filter/Fl>>\nstream\n" + bomb + "\nendstream",
         "<</Length " + std::to_string(padding) + ">>\nstream\n" + std::string(padding, 'x') + "\nendstream"});
}

/// The same, padded to `size` bytes.
std::string WithBombIn(size_t size)
{
    return WithBomb(size - std::min(size, WithBomb(0).size()));
}

/// A stream whose dictionary holds `words` one-letter words, beside data that inflates to `zeros` zero bytes, in rows
/// of `columns` samples of `bits` bits under the PNG predictor if that is not 0; padded to at least `size` bytes, so
/// that the file may hold as much decoded data as it can.
std::string WithWordsAndZeros(size_t words, size_t zeros, size_t columns, size_t size, size_t bits = 8)
{
    std::string parameters;
    std::string data(zeros, '\0');
    if (columns > 0)
    {
        parameters = "/DecodeParms<</Predictor 12/Columns " + std::to_string(columns) + "/BitsPerComponent " +
                     std::to_string(bits) + ">>";
        // Each row begins with its filter, 0 for None.
        const size_t rowBytes = columns * bits / 8;
        data.resize(zeros / rowBytes * (rowBytes + 1), '\0');
    }
    const std::string deflated = pdf::FlateOf(data);
    const auto made = [&](size_t padding) {
        return HandmadeFile(
            {"<</Type/Catalog/Pages 2 0 R>>", "<</Type/Pages/Kids[]/Count 0>>",
             "<</Words[" + Repeated("a ", words) + "]/Filter/FlateDecode" + parameters + "/Length " +
                 std::to_string(deflated.size()) + ">>\nstream\n" + deflated + "\nendstream",
             "<</Length " + std::to_string(padding) + ">>\nstream\n" + std::string(padding, 'x') + "\nendstream"});
    };
    return made(size - std::min(size, made(0).size()));
}

std::string Hostile(const std::string& kind)
{
    const std::map<std::string, std::string (*)()> kinds{
        {"arrays", [] { return WithRootValue("[" + Repeated("[]", 20 * kMillion) + "]"); }},
        {"ones", [] { return WithRootValue("[" + Repeated("1 ", 20 * kMillion) + "]"); }},
        {"strings", [] { return WithRootValue("[" + Repeated("()", 20 * kMillion) + "]"); }},
        {"entries", [] { return WithEntries(5 * kMillion); }},
        {"entries-40", [] { return WithEntries(3'800'000); }},
        {"keyword", [] { return WithRootValue(std::string(kFortyMegabytes, 'k')); }},
        {"name", [] { return WithRootValue("/" + std::string(kFortyMegabytes, 'n')); }},
        {"bomb", [] { return WithBomb(0); }},
        {"padded-bomb", [] { return WithBomb(39 << 20); }},
        {"arrays-40", [] { return WithRootValue("[" + Repeated("[]", kFortyMegabytes / 2) + "]"); }},
        {"words", [] { return WithRootValue("[" + Repeated("a ", kFortyMegabytes / 2) + "]"); }},
        {"bomb-2", [] { return WithBombIn(2 * kMegabyte); }},
        {"bomb-5", [] { return WithBombIn(5 * kMegabyte); }},
        {"bomb-11", [] { return WithBombIn(11 * kMegabyte); }},
        // As many words as the fixed amount holds, then 127 MB of decoded data, with and without a predictor's rows.
        {"words-and-zeros", [] { return WithWordsAndZeros(1'150'000, 127 * kMegabyte, 0, 0); }},
        {"words-and-zeros-12", [] { return WithWordsAndZeros(1'150'000, 127 * kMegabyte, 1000, 0); }},
        // Fewer words, so that the decoded data fits beside them, just.
        {"fewer-words-and-zeros", [] { return WithWordsAndZeros(350'000, 127 * kMegabyte, 0, 2400 << 10); }},
        {"fewer-words-and-zeros-12", [] { return WithWordsAndZeros(350'000, 127 * kMegabyte, 1000, 2400 << 10); }},
        // Nearly as many words as the fixed amount holds, then one long value that keeps the file's text besides.
        {"words-and-name",
         [] { return WithRootValue("[" + Repeated("a ", 1'100'000) + "/#" + std::string(12 * kMegabyte, 'n') + "]"); }},
        {"words-and-string",
         [] {
             return WithRootValue("[" + Repeated("a ", 1'100'000) + "(\r" + std::string(12 * kMegabyte, 's') + ")]");
         }},
        {"words-and-hex",
         [] {
             return WithRootValue("[" + Repeated("a ", 1'100'000) + "<x" + std::string(24 * kMegabyte, '4') + ">]");
         }},
        // A predictor's two rows, each as large as the data: the largest, 64 MB.
        // Where decoded data may take more than any file may hold: a file of 19 MB.
        {"words-and-more-zeros", [] { return WithWordsAndZeros(40'000, 230 * kMegabyte, 0, 19 * kMegabyte); }},
        {"words-and-more-zeros-12", [] { return WithWordsAndZeros(40'000, 230 * kMegabyte, 1000, 19 * kMegabyte); }},
        {"nested-keys", [] { return WithNestedKeys(16, 5 * kMegabyte); }},
        // Lists of one value nested nearly as deeply as the reader allows, 40 MB of them.
        {"deep-arrays",
         [] {
             return WithRootValue("[" + Repeated(Repeated("[", 250) + Repeated("]", 250), kFortyMegabytes / 500) + "]");
         }},
        {"deep-dicts",
         [] {
             return WithRootValue("[" + Repeated(Repeated("<</A[", 120) + Repeated("]>>", 120), kFortyMegabytes / 960) +
                                  "]");
         }},
        {"zeros-in-one-row", [] { return WithWordsAndZeros(0, 64 * kMegabyte, 16 * kMegabyte, 2400 << 10, 32); }},
    };
    const auto found = kinds.find(kind);
    if (found == kinds.end())
        throw std::invalid_argument("unknown kind " + kind);
    return found->second();
}

std::string Made(int argc, char** argv)
{
    const std::string kind = argv[1];
    if ((kind == "text" || kind == "lengths") && argc == 5)
        return pdf::ManyPagesFile(Number(argv[2]), Number(argv[3]),
                                  kind == "text" ? pdf::Writer::PageResources : pdf::Writer::IndirectLengths);
    if (kind == "text-and-stream" && argc == 5)
        return WithStreamAdded(pdf::ManyPagesFile(Number(argv[2]), 1, pdf::Writer::PageResources),
                               Number(argv[3]) * kMegabyte);
    if ((kind == "scan" || kind == "predicted-scan") && argc == 6)
        return pdf::ScanFile(Number(argv[2]), Number(argv[3]), static_cast<uint32_t>(Number(argv[4])), 1,
                             kind == "predicted-scan");
    if (kind == "hostile" && argc == 4)
        return Hostile(argv[2]);
    throw std::invalid_argument("wrong arguments");
}

} // namespace

int main(int argc, char** argv)
{
    files::IgnoreWriteSignals();
    try
    {
        if (argc < 4)
            throw std::invalid_argument("wrong arguments");
        const std::string file = Made(argc, argv);
        if (!(std::ofstream(argv[argc - 1], std::ios::binary) << file).flush())
        {
            std::fprintf(stderr, "Cannot write %s: %s\n", argv[argc - 1], std::strerror(errno));
            return 1;
        }
    }
    catch (const std::exception& error)
    {
        std::fprintf(stderr,
                     "%s\nusage: pdf_samples text|lengths PAGES FONTS OUT | scan WIDTH HEIGHT SPECKS OUT | "
                     "hostile KIND OUT\n",
                     error.what());
        return 2;
    }
    return 0;
}
