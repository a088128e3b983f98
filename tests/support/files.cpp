/*
 * Makes scratch folders that go with their objects, and reads and writes whole files, the byte
 * versions by way of the text ones.
 */
#include "support/files.h"

#include <cerrno>
#include <cstdlib>
#include <fstream>
#include <sstream>
#include <system_error>

namespace support {

TempFolder::TempFolder()
{
    std::string name = std::filesystem::temp_directory_path() / "cube-robot-test-XXXXXX";
    // mkdtemp replaces the X's in place, so afterwards the string holds the real name.
    if (!mkdtemp(name.data()))
        throw std::system_error(errno, std::generic_category(), name);
    m_path = name;
}

TempFolder::~TempFolder()
{
    // With an error code remove_all reports a failure without throwing, which a destructor must
    // not do.
    std::error_code ignored;
    std::filesystem::remove_all(m_path, ignored);
}

std::string ReadText(const std::filesystem::path& file)
{
    std::ifstream in(file, std::ios::binary);
    if (!in)
        throw std::runtime_error("Cannot read " + file.string());
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

std::vector<uint8_t> ReadBytes(const std::filesystem::path& file)
{
    const std::string text = ReadText(file);
    return {text.begin(), text.end()};
}

void WriteFile(const std::filesystem::path& file, std::string_view text)
{
    std::filesystem::create_directories(file.parent_path());
    // The flush brings out errors such as a full disk before the stream is tested; closing it in
    // the destructor would hide them.
    if (!(std::ofstream(file, std::ios::binary) << text << std::flush))
        throw std::runtime_error("Cannot write " + file.string());
}

void WriteFile(const std::filesystem::path& file, std::span<const uint8_t> bytes)
{
    WriteFile(file, std::string(bytes.begin(), bytes.end()));
}

} // namespace support
