/*
 * Passes single attribute values to and from sysfs as text; a failed read yields an empty string,
 * while a failed write throws.
 */
#include "platform/linux/sysfs.h"

#include "platform/linux/file_descriptor.h"

#include <fcntl.h>

#include <fstream>

namespace platform::linux {

std::string ReadAttribute(const std::filesystem::path& file)
{
    std::ifstream stream(file);
    std::string line;
    std::getline(stream, line);
    return line;
}

void WriteAttribute(const std::filesystem::path& file, std::string_view value)
{
    const std::string what = "Cannot write " + file.string();
    // Without O_CREAT, a missing attribute is an error and not a new file.
    const FileDescriptor attribute(::open(file.c_str(), O_WRONLY | O_TRUNC | O_CLOEXEC));
    if (!attribute || ::write(attribute.Get(), value.data(), value.size()) < 0)
        ThrowSystemError(what);
}

} // namespace platform::linux
