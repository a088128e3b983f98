// A libFuzzer target over opening a PDF file, reading its pages, decoding its streams, changing it and saving it.
// Any outcome but a result or a PdfException is a fault, and becomes a row in tests/pdf/bad_files_test.cpp.
//
// It is built only on request, and needs the Debian packages clang and libclang-rt-14-dev:
//
//     cmake --preset fuzz && cmake --build --preset fuzz
//     build/fuzz/bin/pdf_fuzz -max_total_time=600 -timeout=20 -max_len=8192 CORPUS
//
// CORPUS is a folder with a few small files to start from. An input that begins with '%' is a whole file. Any other is
// a list of objects parted by "endobj", which is given a correct table, so that it survives changes of length.

#include "pdf/handmade_file.h"
#include "pdf/writer/document.h"

namespace {

using namespace pdf;

constexpr size_t kMostObjectsRead = 16;

Bytes FileFrom(std::string_view input)
{
    std::string file(input);
    if (!input.starts_with('%'))
    {
        constexpr std::string_view kSeparator = "endobj";
        std::vector<std::string> objects;
        for (size_t end; (end = input.find(kSeparator)) != input.npos; input.remove_prefix(end + kSeparator.size()))
            objects.emplace_back(input.substr(0, end));
        file = HandmadeFile(objects, std::string(input));
    }
    return {file.begin(), file.end()};
}

/// A step that is refused must leave the document fit for the next one.
void Attempt(auto step)
{
    try
    {
        step();
    }
    catch (const PdfException&)
    {}
}

void ReadObjects(PdfDocument& document)
{
    const PdfXRef::Entries entries = document.m_objExistingXRef.GetEntries();
    for (const PdfXRefEntry& entry : entries.last(std::min(entries.size(), kMostObjectsRead)))
    {
        const PdfRef ref(kNoKey, entry.m_nObjNumber, entry.m_nGenNumber);
        Attempt([&] { document.m_pInput->ParseStream(ref); });
    }

    // The last object only: from a page nearly all of a file can be reached, by ever more ways.
    if (!entries.empty())
    {
        PdfInput::StreamList streams;
        const PdfRef last(kNoKey, entries.back().m_nObjNumber, entries.back().m_nGenNumber);
        Attempt([&] { document.m_pInput->ParseGenericObject(last, 0, streams); });
    }
}

void ChangePages(PdfDocument& document)
{
    PdfPages pages = document.get_Pages();
    PdfPage& first = pages.get_Item(1);
    Attempt([&] { document.m_pInput->ParseXObjects(first); });
    Attempt([&] { first.get_Canvas().DrawText("Text", "x=1; y=1", document.get_Fonts().get_Item("Courier")); });
    first.FromFontNameToObjID("F1");
    first.set_Width(first.get_Height());

    pages.Add(pages.get_Count());
    pages.Remove(pages.get_Count());
    pages.Add();
    document.set_Producer("Producer");
}

void Exercise(Bytes file)
{
    const PdfManager manager;
    const bool compressed = file.size() % 4 == 0;
    const auto document = manager.OpenDocument(std::move(file));
    ReadObjects(*document);
    Attempt([&] { document->ExtractImages(); });
    Attempt([&] { ChangePages(*document); });

    document->m_bCompressedXRef = compressed;
    manager.OpenDocument(document->SaveToMemory())->get_Pages();
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    Attempt([&] { Exercise(FileFrom(AsChars({data, size}))); });
    return 0;
}
