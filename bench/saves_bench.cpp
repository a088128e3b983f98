// Times ordinary saves, each synced to the disk: a settings file through the platform's file replacement, and a
// report of some pages through the PDF writer, each to a new file and over the file that the save before wrote.
//
//   saves_bench FOLDER [COUNT]    COUNT saves of each kind in FOLDER (100 by default)

#include "files/write_signals.h"
#include "measuring.h"
#include "pdf/writer/document.h"
#include "platform/linux/whole_file.h"

#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;

// A settings file of the usual length.
std::vector<uint8_t> Settings()
{
    std::string text;
    for (int key = 0; key < 120; ++key)
        text += "int Setting" + std::to_string(key) + " = " + std::to_string(key * 37) + "\n";
    return {text.begin(), text.end()};
}

void Save(const fs::path& path)
{
    static const pdf::PdfManager manager;
    const auto document = manager.CreateDocument();
    pdf::PdfPages pages = document->get_Pages();
    pdf::PdfFont* font = document->get_Fonts().get_Item("Helvetica");
    for (int page = 1; page <= 8; ++page)
        pages.Add().get_Canvas().DrawText("Solved in 21 moves", "x=20; y=40; size=12; color=black", font);
    document->Save(path);
}

void Print(const char* what, const std::vector<double>& times)
{
    const bench::Summary summary = bench::Summarize(times);
    std::printf("%-28s mean %.3f ms, median %.3f ms, worst %.3f ms\n", what, summary.mean, summary.median,
                summary.worst);
}

} // namespace

int main(int argc, char** argv)
{
    files::IgnoreWriteSignals();
    const auto count = argc == 3 ? bench::ReadNumber(argv[2]) : std::optional<uint64_t>(100);
    if ((argc != 2 && argc != 3) || !count || *count == 0)
    {
        std::fputs("usage: saves_bench FOLDER [COUNT]\n", stderr);
        return 2;
    }
    const fs::path folder = argv[1];
    const std::vector<uint8_t> settings = Settings();
    std::vector<double> overSettings;
    std::vector<double> newReports;
    std::vector<double> overReports;
    try
    {
        for (uint64_t round = 0; round < *count; ++round)
        {
            overSettings.push_back(
                bench::MillisecondsOf([&] { platform::linux::ReplaceFile(folder / "settings.txt", settings); }));
            fs::remove(folder / "new.pdf");
            newReports.push_back(bench::MillisecondsOf([&] { Save(folder / "new.pdf"); }));
            overReports.push_back(bench::MillisecondsOf([&] { Save(folder / "report.pdf"); }));
        }
    }
    catch (const std::exception& error)
    {
        std::fprintf(stderr, "%s\n", error.what());
        return 1;
    }
    Print("settings over the old", overSettings);
    Print("report to a new file", newReports);
    Print("report over the old", overReports);
    std::printf("peak %.1f MB\n", bench::PeakMegabytes());
    return 0;
}
