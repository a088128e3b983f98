/// The pictures library as a folder on the disk.
#pragma once

#include "platform/pictures_library.h"

#include <filesystem>

namespace platform::linux {

/// The user's XDG pictures folder.
std::filesystem::path DefaultPicturesPath();

/// The first write creates the folder.
class PicturesFolder final : public PicturesLibrary
{
public:
    explicit PicturesFolder(std::filesystem::path folder) : m_folder(std::move(folder)) {}

    Task<> Write(std::string name, std::vector<uint8_t> content) override;
    Task<std::vector<uint8_t>> Read(std::string name) override;

private:
    std::filesystem::path m_folder;
};

} // namespace platform::linux
