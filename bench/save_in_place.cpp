// Saves a small file over a large one that has a second name, and so is written in place, and prints the time that the
// save takes and the memory that it adds. Where a limit on the memory is given, the save runs under it.
//
// save_in_place FOLDER MEGABYTES BYTES [LIMIT_MEGABYTES]   (BYTES of text, written as a settings file is)
// save_in_place FOLDER MEGABYTES pdf [LIMIT_MEGABYTES]      (a one-page report)

#include "files/write_signals.h"
#include "measuring.h"
#include "pdf/writer/document.h"
#include "platform/linux/whole_file.h"

#include <fcntl.h>
#include <sys/resource.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <exception>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;

void MakeLarge(const fs::path& path, uint64_t megabytes)
{
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    const std::string piece(1 << 20, 'o');
    for (uint64_t i = 0; i < megabytes; ++i)
        out << piece;
    if (!(out << std::flush))
        throw std::runtime_error("Cannot write " + path.string() + ": " + std::strerror(errno));
    out.close();
    // On the disk, as an old file is.
    const int file = open(path.c_str(), O_RDONLY | O_CLOEXEC);
    if (file < 0 || fsync(file) != 0)
        throw std::runtime_error("Cannot sync " + path.string());
    close(file);
}

} // namespace

int main(int argc, char** argv)
{
    files::IgnoreWriteSignals();
    const auto megabytes = argc >= 4 ? bench::ReadNumber(argv[2]) : std::nullopt;
    const bool report = argc >= 4 && std::string_view(argv[3]) == "pdf";
    const auto bytes = argc >= 4 && !report ? bench::ReadNumber(argv[3]) : std::optional<uint64_t>(0);
    const auto limit = argc == 5 ? bench::ReadNumber(argv[4]) : std::optional<uint64_t>(0);
    if (argc < 4 || argc > 5 || !megabytes || !bytes || !limit)
    {
        std::fputs("usage: save_in_place FOLDER MEGABYTES BYTES|pdf [LIMIT_MEGABYTES]\n", stderr);
        return 2;
    }
    const fs::path path = fs::path(argv[1]) / "large.dat";
    const fs::path other = fs::path(argv[1]) / "large-too.dat";
    try
    {
        fs::remove(other);
        MakeLarge(path, *megabytes);
        fs::create_hard_link(path, other);

        const pdf::PdfManager manager;
        const auto document = manager.CreateDocument("00");
        const std::vector<uint8_t> text(*bytes, 'n');
        if (*limit)
        {
            const rlimit memory{*limit << 20, *limit << 20};
            setrlimit(RLIMIT_AS, &memory);
        }
        const double before = bench::PeakMegabytes();
        const double milliseconds = bench::MillisecondsOf([&] {
            if (report)
                document->Save(path);
            else
                platform::linux::ReplaceFile(path, text);
        });
        std::printf("saved %ju bytes over %ju MiB in %.1f ms, %.1f MiB more at the peak (%.1f MiB in all)\n",
                    static_cast<uintmax_t>(fs::file_size(other)), static_cast<uintmax_t>(*megabytes), milliseconds,
                    bench::PeakMegabytes() - before, bench::PeakMegabytes());
        fs::remove(other);
        fs::remove(path);
    }
    catch (const std::exception& error)
    {
        std::fprintf(stderr, "%s\n", error.what());
        fs::remove(other);
        return 1;
    }
    return 0;
}
