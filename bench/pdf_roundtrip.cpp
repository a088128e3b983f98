// Opens a PDF file, prints its page count, writes a line on its first page, appends a page and saves the update.

#include "files/write_signals.h"
#include "pdf/writer/document.h"

#include <cstdio>

namespace {

void RoundTrip(const char* inPath, const char* outPath)
{
    pdf::PdfStream file;
    file.LoadFromFile(inPath);
    const pdf::PdfManager manager;
    const auto document = manager.OpenDocument(file.ToBytes());

    pdf::PdfPages pages = document->get_Pages();
    std::printf("%d\n", pages.get_Count());

    pdf::PdfFont* font = document->get_Fonts().get_Item("Helvetica");
    pages.get_Item(1).get_Canvas().DrawText("Added by pdf_roundtrip", "x=20; y=40; size=12; color=black", font);
    pages.Add();
    document->Save(outPath);
}

} // namespace

int main(int argc, char** argv)
{
    files::IgnoreWriteSignals();
    if (argc != 3)
    {
        std::fputs("usage: pdf_roundtrip IN OUT\n", stderr);
        return 2;
    }
    try
    {
        RoundTrip(argv[1], argv[2]);
    }
    catch (const pdf::PdfException& error)
    {
        std::fprintf(stderr, "%s\n", error.what());
        return 1;
    }
    return 0;
}
