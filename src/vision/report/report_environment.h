/// What the report needs of the program around it.
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

namespace vision {

struct SettingRow
{
    std::string key;
    std::string value;
};

struct ReportEnvironment
{
    std::string version;

    /// The whole store, in any order.
    std::vector<SettingRow> settings;

    /// Takes the finished report, to replace any file of that name.
    std::function<void(std::string fileName, std::vector<uint8_t> content)> write;
};

} // namespace vision
