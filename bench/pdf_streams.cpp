// Opens a PDF file and decodes each of its stream objects, printing the decoded length or the error of each.

#include "pdf/writer/document.h"

#include <cstdio>

namespace {

int DecodeAll(const char* path)
{
    pdf::PdfStream file;
    file.LoadFromFile(path);
    const pdf::PdfManager manager;
    const auto document = manager.OpenDocument(file.ToBytes());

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
    if (argc != 2)
    {
        std::fputs("usage: pdf_streams IN\n", stderr);
        return 2;
    }
    try
    {
        return DecodeAll(argv[1]);
    }
    catch (const pdf::PdfException& error)
    {
        std::fprintf(stderr, "%s\n", error.what());
        return 1;
    }
}
