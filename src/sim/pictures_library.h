/// A pictures folder in memory.
#pragma once

#include "platform/clock.h"
#include "platform/pictures_library.h"

#include <map>

namespace sim {

// Keeps files by name in a public map, so their content can be inspected or set directly. Clearing
// writable makes Write fail while Read still works. The clock must outlive it.
class PicturesLibrary final : public platform::PicturesLibrary
{
public:
    explicit PicturesLibrary(platform::Clock& clock) : m_clock(clock) {}

    platform::Task<> Write(std::string name, std::vector<uint8_t> content) override;
    platform::Task<std::vector<uint8_t>> Read(std::string name) override;

    std::map<std::string, std::vector<uint8_t>> files;
    bool writable = true;

private:
    platform::Clock& m_clock;
};

} // namespace sim
