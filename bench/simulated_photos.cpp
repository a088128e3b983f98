// Writes the photo files of random faces under the simulated camera's whole range of conditions, for vision_bench,
// and prints the letters that a right reading gives:
//
//     simulated_photos /tmp/faces 200 > /tmp/expected && vision_bench /tmp/faces/*.pix | diff /tmp/expected -
//
// A third argument names other surroundings than today's: kitchen-table or harsh-lamp.

#include "files/write_signals.h"
#include "measuring.h"
#include "vision/face_photos.h"

#include <cerrno>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <string>

namespace {

constexpr int kMaxFaces = 1000;

void WritePhoto(const std::filesystem::path& file, const vision::PhotoBuffer& photo)
{
    std::ofstream out(file, std::ios::binary);
    out.write(reinterpret_cast<const char*>(photo.data()), std::ssize(photo));
    if (!out.flush())
        throw std::runtime_error("Cannot write " + file.string() + ": " + std::strerror(errno));
}

void WriteFaces(const std::filesystem::path& folder, int count, sim::Surroundings surroundings)
{
    std::filesystem::create_directories(folder);
    for (int face = 0; face < count; ++face)
    {
        const std::string colors = vision::RandomFace(face);
        const vision::FacePhotos photos = vision::Photograph(colors, sim::Conditions::FromSeed(face, surroundings));
        const std::string number = std::to_string(kMaxFaces + face).substr(1);
        WritePhoto(folder / (number + "_image00.pix"), photos.even);
        WritePhoto(folder / (number + "_image01.pix"), photos.odd);
        std::cout << colors << '\n';
    }
}

} // namespace

int main(int argc, char** argv)
{
    files::IgnoreWriteSignals();
    const uint64_t count = argc == 3 || argc == 4 ? bench::ReadNumber(argv[2]).value_or(0) : 0;
    const auto surroundings = argc == 4 ? sim::SurroundingsNamed(argv[3]) : sim::Surroundings::Today;
    if (count < 1 || count > kMaxFaces || !surroundings)
    {
        std::cerr << "usage: simulated_photos FOLDER FACES (1 to " << kMaxFaces
                  << ") [today | kitchen-table | harsh-lamp]\n";
        return 2;
    }
    try
    {
        WriteFaces(argv[1], int(count), *surroundings);
    }
    catch (const std::exception& error)
    {
        std::cerr << error.what() << '\n';
        return 1;
    }
}
