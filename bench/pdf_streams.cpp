// Opens a PDF file and decodes each of its stream objects, printing the decoded length or the error of each; with
// --pages after reading its pages, as a viewer does, and what they hold stays while the streams are decoded.

#include "pdf/writer/document.h"

#include <cstdio>
#include <string_view>

namespace {

int DecodeAll(const char* path, bool pagesFirst)
{
    pdf::PdfStream file;
    file.LoadFromFile(path);
    const pdf::PdfManager manager;
    const auto document = manager.OpenDocument(file.ToBytes());
    if (pagesFirst)
        std::printf("%d pages\n", document->get_Pages().get_Count());

    int refused = 0;
    for (const pdf::PdfXRefEntry& entry : document->m_objExistingXRef.GetEntries())
    {
        if (entry.m_cType != pdf::PdfXRefEntry::kInUse)
            continue;
        try
        {
            const pdf::PdfRef ref(pdf::kNoKey, entry.m_nObjNumber, entry.m_nGenNumber);
            std::printf("%d: %zu bytes\n", entry.m_nObjNumber, document->m_pInput->ParseStream(ref).get_Length());
        }
        catch (const pdf::PdfException& error)
        {
            std::printf("%d: %s\n", entry.m_nObjNumber, error.what());
            ++refused;
        }
    }
    return refused == 0 ? 0 : 1;
}

} // namespace

int main(int argc, char** argv)
{
    const bool pagesFirst = argc == 3 && std::string_view(argv[1]) == "--pages";
    if (argc != 2 && !pagesFirst)
    {
        std::fputs("usage: pdf_streams [--pages] IN\n", stderr);
        return 2;
    }
    try
    {
        return DecodeAll(argv[argc - 1], pagesFirst);
    }
    catch (const pdf::PdfException& error)
    {
        std::fprintf(stderr, "%s\n", error.what());
        return 1;
    }
}
