// Reads faces from pairs of photo files, and says how long a face takes. simulated_photos makes such files.

#include "measuring.h"
#include "vision/canny_contour_detector.h"

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <span>
#include <string>
#include <vector>

namespace {

// The buffer takes its size from the file, so a read that comes up short is an error; a missing
// file already throws when its size is asked for.
vision::PhotoBuffer ReadPhoto(const std::filesystem::path& file)
{
    vision::PhotoBuffer photo(std::filesystem::file_size(file));
    if (!std::ifstream(file, std::ios::binary).read(reinterpret_cast<char*>(photo.data()), std::ssize(photo)))
        throw std::runtime_error("Cannot read " + file.string());
    return photo;
}

/// Prints the reading and returns its milliseconds.
double ReadFace(const char* evenFile, const char* oddFile)
{
    // Both photos are in memory before the clock starts, so the disk has no part in the measured
    // time.
    const std::optional even = ReadPhoto(evenFile);
    const std::optional odd = ReadPhoto(oddFile);
    vision::PelkosCubeErrors error = vision::ERROR_SUCCESS;
    std::optional<vision::FaceRgbs> rgbs;
    std::optional<vision::FaceColors> colors;

    const double time = bench::MillisecondsOf([&] {
        colors =
            vision::CannyContourDetector::HandlePairs(0, even, odd, {}, true, error, nullptr, nullptr, false, rgbs);
    });
    // A face that cannot be read prints the name of its error instead of its letters, so each pair
    // still gives one line and its time still counts.
    std::puts((colors ? std::string(colors->begin(), colors->end()) : std::string(NameOf(error))).c_str());
    return time;
}

void ReadFaces(std::span<char*> files)
{
    std::vector<double> times;
    // The files go in twos, even photo first: four files give i = 0 and 2. The access to i + 1
    // relies on main refusing an odd number of files.
    for (size_t i = 0; i < files.size(); i += 2)
        times.push_back(ReadFace(files[i], files[i + 1]));

    const bench::Summary time = bench::Summarize(times);
    std::fflush(stdout);
    std::fprintf(stderr, "peak memory %.1f MB\n", bench::PeakMegabytes());
    std::fprintf(stderr, "mean %.1f ms, worst %.1f ms\n", time.mean, time.worst);
}

} // namespace

int main(int argc, char** argv)
{
    // The program's own name is counted too, so whole pairs make argc odd: 3 for one pair, 5 for
    // two.
    if (argc < 3 || argc % 2 == 0)
    {
        std::fputs("usage: vision_bench EVEN.pix ODD.pix [EVEN.pix ODD.pix ...]\n", stderr);
        return 2;
    }
    try
    {
        ReadFaces({argv + 1, argv + argc});
    }
    catch (const std::exception& error)
    {
        std::fprintf(stderr, "%s\n", error.what());
        return 1;
    }
}
