/*
 * Runs a program through the shell, with quoted arguments, and collects its output and exit code.
 */
#include "support/command.h"

#include <sys/wait.h>

#include <array>
#include <cerrno>
#include <cstdio>
#include <system_error>

namespace support {
namespace {

std::string Quoted(const std::string& argument)
{
    // Single quotes keep all but the quote itself literal, so that one is closed, escaped and
    // reopened: it's becomes 'it'\''s'.
    std::string quoted = "'";
    for (char c : argument)
        quoted += c == '\'' ? std::string("'\\''") : std::string(1, c);
    return quoted + "' ";
}

} // namespace

CommandResult RunCommand(const std::vector<std::string>& arguments)
{
    std::string line;
    for (const std::string& argument : arguments)
        line += Quoted(argument);

    FILE* pipe = popen((line + "2>&1").c_str(), "r");
    if (!pipe)
        throw std::system_error(errno, std::generic_category(), line);

    std::string output;
    std::array<char, 4096> chunk;
    while (const size_t count = fread(chunk.data(), 1, chunk.size(), pipe))
        output.append(chunk.data(), count);
    const int status = pclose(pipe);
    // The status is the shell's: a program that is not found gives 127, and a shell ended by a
    // signal gives -1.
    return {WIFEXITED(status) ? WEXITSTATUS(status) : -1, output};
}

} // namespace support
