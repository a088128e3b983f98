/*
 * Stores and returns files in the map after a zero delay on the clock, and fails with exceptions
 * that name the file. Whether the folder is writable is tested after the delay, so a change made
 * meanwhile counts.
 */
#include "sim/pictures_library.h"

#include <stdexcept>

namespace sim {

platform::Task<> PicturesLibrary::Write(std::string name, std::vector<uint8_t> content)
{
    co_await m_clock.Delay(platform::Milliseconds::zero());
    if (!writable)
        throw std::runtime_error("Cannot write " + name + ": the pictures folder is read-only.");
    // An existing file of the same name is replaced.
    files.insert_or_assign(std::move(name), std::move(content));
}

platform::Task<std::vector<uint8_t>> PicturesLibrary::Read(std::string name)
{
    co_await m_clock.Delay(platform::Milliseconds::zero());
    const auto file = files.find(name);
    if (file == files.end())
        throw std::runtime_error("Cannot read " + name + ": there is no such file.");
    co_return std::vector(file->second);
}

} // namespace sim
