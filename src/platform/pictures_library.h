/// The folder that takes the reports and the photo files.
#pragma once

#include "platform/task.h"

#include <cstdint>
#include <string>
#include <vector>

namespace platform {

class PicturesLibrary
{
public:
    virtual ~PicturesLibrary() = default;

    /// Creates the file or replaces it in one step. `name` is a plain file name, never a path.
    virtual Task<> Write(std::string name, std::vector<uint8_t> content) = 0;
    virtual Task<std::vector<uint8_t>> Read(std::string name) = 0;
};

} // namespace platform
