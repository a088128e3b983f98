/// Runs the outside programs that tests ask for a second opinion.
#pragma once

#include <string>
#include <vector>

namespace support {

struct CommandResult
{
    int exitCode;
    std::string output; ///< Standard output and standard error together.
};

/// Runs a program from the PATH with these arguments, the first being its name, and waits for it.
CommandResult RunCommand(const std::vector<std::string>& arguments);

} // namespace support
