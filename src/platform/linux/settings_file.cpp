/*
 * Reads the settings once, while the store is being built, and writes the whole set anew at each
 * Keep. Load sorts a file into sound, absent, damaged or unreachable, and its outcome fixes the
 * notice and whether Keep may replace the file for the life of the object.
 */
#include "platform/linux/settings_file.h"

#include "platform/linux/file_descriptor.h"
#include "platform/linux/settings_format.h"
#include "platform/linux/whole_file.h"

#include <QStandardPaths>

#include <cstdio>

namespace platform::linux {
namespace {

namespace fs = std::filesystem;

/// Renames the file to the first free name of <file>.damaged-1, <file>.damaged-2, ... and gives that name.
fs::path MoveAside(const fs::path& file)
{
    const std::string failure = "The settings file " + file.string() + " is damaged and cannot be moved aside";
    for (int number = 1;; ++number)
    {
        const fs::path aside = file.string() + ".damaged-" + std::to_string(number);
        // The status of the link itself is asked for, so that a link to nothing also counts as
        // taken; rename would otherwise replace it.
        if (fs::exists(fs::symlink_status(aside)))
            continue;
        if (rename(file.c_str(), aside.c_str()) != 0)
            ThrowSystemError(failure);
        return aside;
    }
}

} // namespace

fs::path DefaultSettingsPath()
{
    const fs::path config = QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation).toStdString();
    return config / "cube-robot" / "settings.txt";
}

// The base class needs its values at once, so Load has to finish before any part of the object is
// built.
SettingsFile::SettingsFile(const fs::path& file) : SettingsFile(file, Load(file)) {}

SettingsFile::SettingsFile(fs::path file, Found found)
    : SettingsStore(std::move(found.values)), m_file(std::move(file)), m_notice(std::move(found.notice)),
      m_mayReplace(found.mayReplace)
{}

SettingsFile::Found SettingsFile::Load(const fs::path& file)
{
    try
    {
        const std::vector<uint8_t> bytes = ReadWholeFile(file);
        if (auto values = ParseSettings(std::string(bytes.begin(), bytes.end())))
            return {.values = std::move(*values)};
        return {.notice = "The settings file was damaged, so the settings start afresh. It is kept as " +
                          MoveAside(file).string() + "."};
    }
    catch (const std::system_error& error)
    {
        // A first run has no file yet: the store starts empty, without a notice, and may write.
        if (error.code() == std::errc::no_such_file_or_directory)
            return {};
        return {.notice = std::string(error.what()) + ". Settings cannot be saved.", .mayReplace = false};
    }
}

void SettingsFile::Keep(const Values& values)
{
    // Load gives a notice whenever it forbids replacing, so there is one to throw here.
    if (!m_mayReplace)
        throw std::runtime_error(*m_notice);
    const std::string text = FormatSettings(values);
    ReplaceFile(m_file, std::vector<uint8_t>(text.begin(), text.end()));
}

} // namespace platform::linux
