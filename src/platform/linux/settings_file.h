/// Settings that last, in one readable file.
#pragma once

#include "platform/settings_store.h"

#include <filesystem>

namespace platform::linux {

/// cube-robot/settings.txt in the user's XDG config folder.
std::filesystem::path DefaultSettingsPath();

/// Opening never fails: without a sound file the store starts empty, and Notice tells why unless there was none.
/// A damaged file is moved aside. A file that can be neither read nor moved stays, and every change is refused.
class SettingsFile final : public SettingsStore
{
public:
    explicit SettingsFile(const std::filesystem::path& file);

    std::optional<std::string> Notice() const override { return m_notice; }

private:
    struct Found
    {
        Values values;
        std::optional<std::string> notice;
        bool mayReplace = true;
    };

    SettingsFile(std::filesystem::path file, Found found);

    static Found Load(const std::filesystem::path& file);
    void Keep(const Values& values) override;

    std::filesystem::path m_file;
    std::optional<std::string> m_notice;
    bool m_mayReplace;
};

} // namespace platform::linux
